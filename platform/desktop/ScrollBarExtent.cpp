/*
 * Turns the style's scroll-bar extent into twips and rounds it. A missing style, a zero resolution
 * or no extent gives 195.
 */
#include "platform/desktop/ScrollBarExtent.h"

#include "platform/desktop/Rounding.h"
#include "platform/desktop/Twips.h"

#include <QApplication>
#include <QStyle>

int ScrollBarExtent::widthTwips(const QStyle *style, double dpi)
{
    if (!style || dpi <= 0)
        return unknownWidthTwips;
    const int pixels = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (pixels <= 0)
        return unknownWidthTwips;
    return static_cast<int>(roundHalfEven(Twips::fromPixels(pixels, dpi)));
}

int ScrollBarExtent::widthTwips()
{
    // Only a widget application has a style; otherwise the null style leads to 195.
    const QStyle *style = qobject_cast<QApplication *>(QCoreApplication::instance()) ? QApplication::style() : nullptr;
    return widthTwips(style, Twips::screenDpi());
}
