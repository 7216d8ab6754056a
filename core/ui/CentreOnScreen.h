#pragma once

class QWidget;

// Places a window in the middle of its screen (the primary screen when it has none yet).
void centreOnScreen(QWidget *window);
