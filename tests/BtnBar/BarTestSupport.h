#pragma once

#include "BtnBar/TextMeasurer.h"

// Text metrics that do not depend on fonts: 13 pixels high, 6 pixels a character.
class FixedTextMeasurer : public TextMeasurer
{
public:
    double textHeight(const QString &) const override { return 13 * 15; }
    double textWidth(const QString &text) const override { return 6 * 15 * text.size(); }
};
