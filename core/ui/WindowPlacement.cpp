/*
 * Converts between a top-level window's own geometry and its frame, the rectangle that includes
 * the title bar and borders, and places windows by that frame. FramePlace holds pure rectangle
 * arithmetic, and the free functions read the live widget. placeFrame attaches a FrameKeeper that
 * applies the caller's frame function at once with the margins known then. It applies the function
 * again once the window has real margins, then deletes itself. keepFrameInside uses this to pull a
 * window back inside its screen, and fillWindowPlacement records the normal-state frame in twips.
 */
#include "core/ui/WindowPlacement.h"

#include "platform/desktop/Twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace FramePlace {

QRect keptInside(const QRect &wanted, const QSize &minimum, const QRect &area)
{
    // With no valid area, such as when no screen is found, the wanted frame is returned unchanged.
    if (!area.isValid())
        return wanted;
    // The lower bound is capped at the area so clamp's low never exceeds its high; e.g. area 800
    // wide, minimum 1000, wanted 1200 gives 800.
    const int width = std::clamp(wanted.width(), std::min(minimum.width(), area.width()), area.width());
    const int height = std::clamp(wanted.height(), std::min(minimum.height(), area.height()), area.height());
    // right() + 1 - width is the last left edge that keeps the frame inside, e.g. 1120 for an area
    // of 0..1919 and a width of 800.
    const int left = std::clamp(wanted.left(), area.left(), area.right() + 1 - width);
    const int top = std::clamp(wanted.top(), area.top(), area.bottom() + 1 - height);
    return QRect(left, top, width, height);
}

QRect centred(const QSize &size, const QRect &screen, const QRect &area)
{
    // When the size exceeds the screen the offset goes negative; passing size as the minimum means
    // keptInside shrinks it only as far as the area requires.
    const QRect middle(screen.left() + (screen.width() - size.width()) / 2,
                       screen.top() + (screen.height() - size.height()) / 2, size.width(), size.height());
    return keptInside(middle, size, area);
}

QMargins margins(const QRect &frame, const QRect &inner)
{
    // Each side is measured inward from the frame, so a frame equal to the inner area gives all
    // zeros.
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                    frame.bottom() - inner.bottom());
}

QRect innerArea(const QRect &frame, const QMargins &margins)
{
    return frame.marginsRemoved(margins);
}

} // namespace FramePlace

QList<QRect> availableScreenAreas()
{
    QList<QRect> areas;
    // The primary screen can be null, and then the list holds only the other screens.
    QScreen *primary = QGuiApplication::primaryScreen();
    if (primary)
        areas.append(primary->availableGeometry());
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen != primary)
            areas.append(screen->availableGeometry());
    }
    return areas;
}

QScreen *screenOf(const QWidget &window)
{
    if (const QWindow *handle = window.windowHandle(); handle && handle->screen())
        return handle->screen();
    // An unshown child window follows its parent's top-level window, recursively.
    if (const QWidget *parent = window.parentWidget())
        return screenOf(*parent->window());
    if (QScreen *under = QGuiApplication::screenAt(window.geometry().center()))
        return under;
    return QGuiApplication::primaryScreen();
}

QMargins frameMargins(const QWidget &window)
{
    return FramePlace::margins(window.frameGeometry(), window.geometry());
}

QRect normalFrame(const QWidget &window)
{
    // In the normal state, or when no normal geometry is recorded, the current frame is already
    // the answer.
    if (!(window.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) ||
        !window.normalGeometry().isValid())
        return window.frameGeometry();
    // A maximized window may lose its borders; the restored one has the title bar's margins.
    return window.normalGeometry().marginsAdded(frameMargins(window));
}

void fillWindowPlacement(LayoutSnapshot &snapshot, const QWidget &window, double dpi)
{
    if (window.isMaximized())
        snapshot.windowState = LayoutSnapshot::WindowState::Maximized;
    else if (window.isMinimized())
        snapshot.windowState = LayoutSnapshot::WindowState::Minimized;
    else
        snapshot.windowState = LayoutSnapshot::WindowState::Normal;

    // The frame, as the window is placed by it at the next start.
    const QRect frame = normalFrame(window);
    // Each value is converted on its own, so rounding of the edges and of the size is independent.
    snapshot.top = Twips::fromPixels(frame.top(), dpi);
    snapshot.left = Twips::fromPixels(frame.left(), dpi);
    snapshot.height = Twips::fromPixels(frame.height(), dpi);
    snapshot.width = Twips::fromPixels(frame.width(), dpi);
}

namespace {

// Places a window again once its frame's margins are known, then goes away.
class FrameKeeper : public QObject
{
public:
    // Being the window's child, the keeper is deleted with the window if it is never framed.
    FrameKeeper(QWidget *window, std::function<QRect(const QMargins &)> frameFor)
        : QObject(window)
        , m_window(window)
        , m_frameFor(std::move(frameFor))
    {
        setObjectName(QStringLiteral("FrameKeeper"));
        // The first placement uses the margins of the moment, which are zero before the window is
        // framed.
        apply(frameMargins(*window));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // m_applying skips the events raised by this keeper's own resize and move.
        if (watched != m_window || m_applying)
            return false;
        // These events are the moments at which the window manager may have framed the window.
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Paint:
        case QEvent::WindowActivate:
        case QEvent::WindowStateChange: break;
        default: return false;
        }
        // A maximized or minimized window is placed when it is restored.
        if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
            return false;
        const QMargins margins = frameMargins(*m_window);
        // Null margins mean the window is not framed yet, so the keeper keeps waiting.
        if (margins.isNull())
            return false; // not framed yet
        // The frame is recomputed only when the margins differ from those of the last placement.
        if (margins != m_used)
            apply(margins);
        m_window->removeEventFilter(this);
        deleteLater();
        return false;
    }

private:
    void apply(const QMargins &margins)
    {
        m_applying = true;
        m_used = margins;
        const QRect frame = m_frameFor(margins);
        // resize sets the inner size, so the margins are taken off the wanted frame first.
        m_window->resize(FramePlace::innerArea(frame, margins).size());
        // A top-level window's position is its frame's.
        m_window->move(frame.topLeft());
        m_applying = false;
    }

    QPointer<QWidget> m_window;
    std::function<QRect(const QMargins &)> m_frameFor;
    QMargins m_used;
    bool m_applying = false;
};

} // namespace

void placeFrame(QWidget *window, const std::function<QRect(const QMargins &)> &frameFor)
{
    if (!window)
        return;
    // At most one keeper per window: older ones are dropped so their frame function cannot undo
    // the new placement.
    for (QObject *child : window->children()) {
        if (auto *old = dynamic_cast<FrameKeeper *>(child)) {
            window->removeEventFilter(old);
            old->deleteLater();
        }
    }
    new FrameKeeper(window, frameFor);
}

void keepFrameInside(QWidget *window)
{
    if (!window)
        return;
    const QPoint at = window->pos(); // the frame's top left
    placeFrame(window, [window, at](const QMargins &margins) {
        // The frame is rebuilt from the window's current size, which may have grown, plus the
        // margins.
        const QRect frame(at, window->size().grownBy(margins));
        // The screen under the frame's centre is tried first, then the window's own screen.
        const QScreen *screen = QGuiApplication::screenAt(frame.center());
        if (!screen)
            screen = screenOf(*window);
        if (!screen)
            return frame;
        // The minimum is grown by the margins too, so the inner area never goes below the window's
        // minimum size.
        return FramePlace::keptInside(frame, window->minimumSize().grownBy(margins), screen->availableGeometry());
    });
}
