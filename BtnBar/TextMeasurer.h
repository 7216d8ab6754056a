#pragma once

#include "BtnBar/TavrineGlobal.h"

#include <QString>

// Measures a text in twips in the control's font.
class TAVRINE_EXPORT TextMeasurer
{
public:
    virtual ~TextMeasurer() = default;
    virtual double textHeight(const QString &text) const = 0;
    virtual double textWidth(const QString &text) const = 0;
};
