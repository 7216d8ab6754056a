#pragma once

#include "BtnBar/TextMeasurer.h"

#include <QFont>

// TextMeasurer over a QFont, in twips at the given twips per pixel.
class TAVRINE_EXPORT FontTextMeasurer : public TextMeasurer
{
public:
    FontTextMeasurer(const QFont &font, double tx, double ty);
    void update(const QFont &font, double tx, double ty);
    double textHeight(const QString &text) const override;
    double textWidth(const QString &text) const override;

private:
    QFont m_font;
    double m_tx;
    double m_ty;
};
