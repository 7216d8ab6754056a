/*
 * Records a window's state and its restored frame rectangle, in twips, into a LayoutSnapshot.
 * Maximized is tested before Minimized, and a maximized or minimized window stores its normal
 * frame, not its current one.
 */
#include "core/WindowPlacement.h"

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

    QRect frame = window.frameGeometry();
    // With the client 8 pixels in and 31 down from the frame and 16 pixels narrower, a normal
    // client area of (200, 250, 800×600) gives a frame of (192, 219, 816×…). If normalGeometry is
    // invalid, the current frame is used.
    if (snapshot.windowState != LayoutSnapshot::WindowState::Normal) {
        // normalGeometry() is the client area; put the frame's margins around it.
        const QRect client = window.geometry();
        const QRect normal = window.normalGeometry();
        if (normal.isValid()) {
            frame = QRect(normal.left() - (client.left() - frame.left()),
                          normal.top() - (client.top() - frame.top()),
                          normal.width() + (frame.width() - client.width()),
                          normal.height() + (frame.height() - client.height()));
        }
    }
    snapshot.top = Twips::fromPixels(frame.top(), dpi);
    snapshot.left = Twips::fromPixels(frame.left(), dpi);
    snapshot.height = Twips::fromPixels(frame.height(), dpi);
    snapshot.width = Twips::fromPixels(frame.width(), dpi);
}
