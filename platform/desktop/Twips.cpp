/*
 * Converts between twips and pixels at a given DPI.
 */
#include "platform/desktop/Twips.h"

#include "platform/desktop/Rounding.h"

#include <QGuiApplication>
#include <QScreen>

double Twips::screenDpi()
{
    // Without a QGuiApplication no screen can be asked, so 96 is used, as for a missing screen or
    // a non-positive DPI.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        Q_UNUSED(app);
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            const double dpi = screen->logicalDotsPerInch();
            if (dpi > 0)
                return dpi;
        }
    }
    return 96.0;
}

double Twips::perPixel(double dpi)
{
    return perInch / dpi;
}

int Twips::toPixels(double twips, double dpi)
{
    // At 96 DPI, 37.5 twips are 2.5 pixels, which round to 2.
    return static_cast<int>(roundHalfEven(twips / perPixel(dpi)));
}

double Twips::fromPixels(double pixels, double dpi)
{
    return pixels * perPixel(dpi);
}
