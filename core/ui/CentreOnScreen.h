#pragma once

class QWidget;

// Places a window's frame in the middle of its screen (the primary screen when it
// has none yet), wholly inside the screen's free area.
void centreOnScreen(QWidget *window);
