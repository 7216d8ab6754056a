#include "mainwindow/StartPlacement.h"

#include "platform/desktop/Rounding.h"

#include <algorithm>

namespace {

int px(double twips, double twipsPerPixel)
{
    return static_cast<int>(roundHalfEven(twips / twipsPerPixel));
}

qint64 overlap(const QRect &a, const QRect &b)
{
    const QRect i = a.intersected(b);
    return i.isValid() ? qint64(i.width()) * i.height() : 0;
}

QRect keptOn(QRect frame, const QRect &screen, const QSize &minimumSize)
{
    frame.setWidth(std::max(std::min(frame.width(), screen.width()), minimumSize.width()));
    frame.setHeight(std::max(std::min(frame.height(), screen.height()), minimumSize.height()));
    const int left =
        std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int top = std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    frame.moveTo(left, top);
    return frame;
}

} // namespace

StartPlacement StartPlacement::compute(bool mainMaximized, double top, double left, double height, double width,
                                       const QSize &designSize, const QSize &minimumSize, const QList<QRect> &screens,
                                       double twipsPerPixel)
{
    StartPlacement p;
    const QRect primary = screens.isEmpty() ? QRect(0, 0, 1024, 768) : screens.constFirst();
    const QRect centred(primary.left() + (primary.width() - designSize.width()) / 2,
                        primary.top() + (primary.height() - designSize.height()) / 2, designSize.width(),
                        designSize.height());

    if (mainMaximized) {
        p.maximized = true;
        p.frame = centred;
        return p;
    }
    if (top == -1) {
        p.frame = keptOn(centred, primary, minimumSize);
        return p;
    }
    const QRect stored(px(left, twipsPerPixel), px(top, twipsPerPixel), px(width, twipsPerPixel),
                       px(height, twipsPerPixel));
    QRect best = primary;
    qint64 bestOverlap = 0;
    for (const QRect &screen : screens) {
        const qint64 o = overlap(stored, screen);
        if (o > bestOverlap) {
            bestOverlap = o;
            best = screen;
        }
    }
    p.frame = keptOn(stored, best, minimumSize);
    return p;
}
