#pragma once

#include "core/LayoutSnapshot.h"

class QWidget;

// Fills the placement part of a layout snapshot from a top-level window, in
// twips of the given resolution: the outer frame; for a minimized or maximized
// window, the frame it has in its normal state.
void fillWindowPlacement(LayoutSnapshot &snapshot, const QWidget &window, double dpi);
