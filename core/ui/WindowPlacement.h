#pragma once

#include "core/LayoutSnapshot.h"

#include <QList>
#include <QMargins>
#include <QRect>

#include <functional>

class QScreen;
class QWidget;

// Fills the placement part of a layout snapshot from a top-level window, in
// twips of the given resolution: the outer frame; for a minimized or maximized
// window, the frame it has in its normal state.
void fillWindowPlacement(LayoutSnapshot &snapshot, const QWidget &window, double dpi);

// A window's place is its frame: the window manager's title bar and borders
// stand around the window's own area, and all of it has to be on the screen.
namespace FramePlace {

// The frame a window takes when it should stand at `wanted` (its frame) on a
// screen whose free area is `area`: no larger than the area, no smaller than
// `minimum` as far as the area allows, and wholly inside the area.
QRect keptInside(const QRect &wanted, const QSize &minimum, const QRect &area);

// The frame of `size` in the middle of `screen`, kept inside its free `area`.
QRect centred(const QSize &size, const QRect &screen, const QRect &area);

// The margins that a frame adds around a window's own area.
QMargins margins(const QRect &frame, const QRect &inner);

// The window's own area inside a frame with these margins.
QRect innerArea(const QRect &frame, const QMargins &margins);

} // namespace FramePlace

// The free areas of the screens (without panels and docks), the primary one first.
QList<QRect> availableScreenAreas();

// The screen a top-level window stands on: the one it is shown on; before it is first
// shown, its parent's, else the one under it, else the primary screen.
QScreen *screenOf(const QWidget &window);

// The margins of a top-level window's frame; none while the window manager has
// not framed it (before it is first shown, and on a platform without frames).
QMargins frameMargins(const QWidget &window);

// The window's frame in its normal state (also while maximized or minimized).
QRect normalFrame(const QWidget &window);

// Places a top-level window by its frame. `frameFor` gives the frame for the
// margins of the moment; it runs now, and once more when the window manager has
// framed the window, so that the whole frame stands where it belongs.
void placeFrame(QWidget *window, const std::function<QRect(const QMargins &)> &frameFor);

// Keeps a window where it stands, moved and made smaller only as far as its whole
// frame needs to stand inside the free area of its screen (after it grew, say).
void keepFrameInside(QWidget *window);
