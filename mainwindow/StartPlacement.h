#pragma once

#include <QList>
#include <QRect>

// Where the main window opens, from the Appearance row, in pixels.
struct StartPlacement
{
    bool maximized = false;
    QRect frame; // outer frame; for a maximized window the frame it has when restored
    QRect area;  // the available area of the screen the frame stands on

    // mainMaximized, top/left/height/width: the Appearance fields (twips; top -1:
    // never placed). designSize: the window's outer size when never placed (pixels).
    // screens: the available areas of the screens, the primary one first.
    // A stored frame is kept on the screens: on the screen it overlaps most (the
    // primary one when none), no larger than that screen's available area and
    // wholly inside it; the minimum size gives way to a smaller area.
    static StartPlacement compute(bool mainMaximized, double top, double left, double height, double width,
                                  const QSize &designSize, const QSize &minimumSize, const QList<QRect> &screens,
                                  double twipsPerPixel);
};
