#pragma once

class QSize;
class QWidget;

// Places a window's frame in the middle of its screen (the primary screen when it
// has none yet), wholly inside the screen's free area.
void centreOnScreen(QWidget *window);

// Gives a window of fixed size the size it wants, made smaller as far as its frame
// needs to fit the free area of its screen, and places that frame in the middle of
// the screen, wholly inside the free area.
void centreFixedOnScreen(QWidget *window, const QSize &wanted);
