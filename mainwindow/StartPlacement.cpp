/*
 * Works out where the main window opens, in pixels. A maximized window, or one never placed (top
 * -1), gets the design size centred on the primary screen's area. Otherwise the stored twips are
 * converted to pixels and the frame is kept on the screen it overlaps most.
 */
#include "mainwindow/StartPlacement.h"

#include "core/ui/WindowPlacement.h"
#include "platform/desktop/Rounding.h"

#include <algorithm>

namespace {

int px(double twips, double twipsPerPixel)
{
    // Rounds half to even. For example, with 15 twips per pixel, 337.5 twips gives 22.5 and rounds
    // to 22, while 352.5 gives 23.5 and rounds to 24.
    return static_cast<int>(roundHalfEven(twips / twipsPerPixel));
}

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect i = a.intersected(b);
    // An empty intersection is not valid and counts as no overlap.
    return i.isValid() ? qint64(i.width()) * i.height() : 0;
}

} // namespace

StartPlacement StartPlacement::compute(bool mainMaximized, double top, double left, double height, double width,
                                       const QSize &designSize, const QSize &minimumSize, const QList<QRect> &screens,
                                       double twipsPerPixel)
{
    StartPlacement p;
    // With no screens listed, a 1024x768 area at the origin stands in for the primary screen.
    const QRect primary = screens.isEmpty() ? QRect(0, 0, 1024, 768) : screens.constFirst();
    // For example, a 1920x1040 area at 0,0 and an 800x600 design size put the frame at left 560,
    // top 220.
    const QRect centred(primary.left() + (primary.width() - designSize.width()) / 2,
                        primary.top() + (primary.height() - designSize.height()) / 2, designSize.width(),
                        designSize.height());

    p.area = primary;
    if (mainMaximized) {
        p.maximized = true;
        p.frame = FramePlace::keptInside(centred, minimumSize, primary);
        return p;
    }
    if (top == -1) {
        p.frame = FramePlace::keptInside(centred, minimumSize, primary);
        return p;
    }
    const QRect stored(px(left, twipsPerPixel), px(top, twipsPerPixel), px(width, twipsPerPixel),
                       px(height, twipsPerPixel));
    QRect best = primary;
    // Only a strictly larger overlap replaces the best screen. A tie keeps the earlier screen, and
    // no overlap at all keeps the primary one.
    qint64 bestOverlap = 0;
    for (const QRect &screen : screens) {
        const qint64 o = overlap(stored, screen);
        if (o > bestOverlap) {
            bestOverlap = o;
            best = screen;
        }
    }
    p.area = best;
    p.frame = FramePlace::keptInside(stored, minimumSize, best);
    return p;
}
