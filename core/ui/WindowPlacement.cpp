#include "core/ui/WindowPlacement.h"

#include "platform/desktop/Twips.h"

#include <QWidget>

void fillWindowPlacement(LayoutSnapshot &snapshot, const QWidget &window, double dpi)
{
    if (window.isMaximized())
        snapshot.windowState = LayoutSnapshot::WindowState::Maximized;
    else if (window.isMinimized())
        snapshot.windowState = LayoutSnapshot::WindowState::Minimized;
    else
        snapshot.windowState = LayoutSnapshot::WindowState::Normal;

    // The window's own area, without the window manager's frame: the frame is not known
    // before a window is shown, so the placement restored at the next start could not
    // take it off again and the window would grow by it on every run.
    QRect frame = window.geometry();
    if (snapshot.windowState != LayoutSnapshot::WindowState::Normal && window.normalGeometry().isValid())
        frame = window.normalGeometry();
    snapshot.top = Twips::fromPixels(frame.top(), dpi);
    snapshot.left = Twips::fromPixels(frame.left(), dpi);
    snapshot.height = Twips::fromPixels(frame.height(), dpi);
    snapshot.width = Twips::fromPixels(frame.width(), dpi);
}
