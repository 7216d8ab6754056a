#include "core/ui/CentreOnScreen.h"

#include "core/ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect whole = screen->geometry();
    const QRect area = screen->availableGeometry();
    placeFrame(window, [window, whole, area](const QMargins &margins) {
        return FramePlace::centred(window->size().grownBy(margins), whole, area);
    });
}
