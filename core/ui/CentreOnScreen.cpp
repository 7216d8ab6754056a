/*
 * Centres a window's frame on its screen through placeFrame. placeFrame passes the frame margins
 * to a callback that returns the frame's place. The fixed-size form also shrinks the window inside
 * that callback, so the whole frame fits the free area.
 */
#include "core/ui/CentreOnScreen.h"

#include "core/ui/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = screenOf(*window);
    // Without a screen the window is left where it is.
    if (!screen)
        return;
    const QRect whole = screen->geometry();
    const QRect area = screen->availableGeometry();
    placeFrame(window, [window, whole, area](const QMargins &margins) {
        return FramePlace::centred(window->size().grownBy(margins), whole, area);
    });
}

void centreFixedOnScreen(QWidget *window, const QSize &wanted)
{
    // The wanted size is set before the screen check, so a window with no screen still gets it.
    window->setFixedSize(wanted);
    const QScreen *screen = screenOf(*window);
    if (!screen)
        return;
    const QRect whole = screen->geometry();
    const QRect area = screen->availableGeometry();
    placeFrame(window, [window, wanted, whole, area](const QMargins &margins) {
        // Example: wanted 800×600, free area 1024×500, margins 8 on each side and 30 on top.
        // Shrunk area is 1008×462, so the inner size is 800×462. It is never smaller than 1×1.
        const QSize inner = wanted.boundedTo(area.size().shrunkBy(margins)).expandedTo(QSize(1, 1));
        window->setFixedSize(inner);
        return FramePlace::centred(inner.grownBy(margins), whole, area);
    });
}
