/*
 * Converts font metrics from pixels to twips by multiplying by the stored twips-per-pixel factors;
 * update changes them in place for every holder.
 */
#include "BtnBar/FontTextMeasurer.h"

#include <QFontMetrics>

FontTextMeasurer::FontTextMeasurer(const QFont &font, double tx, double ty)
    : m_font(font)
    , m_tx(tx)
    , m_ty(ty)
{
}

// The text is ignored: every string gets the font's line height.
double FontTextMeasurer::textHeight(const QString &) const
{
    return QFontMetrics(m_font).height() * m_ty;
}

double FontTextMeasurer::textWidth(const QString &text) const
{
    return QFontMetrics(m_font).horizontalAdvance(text) * m_tx;
}

void FontTextMeasurer::update(const QFont &font, double tx, double ty)
{
    m_font = font;
    m_tx = tx;
    m_ty = ty;
}
