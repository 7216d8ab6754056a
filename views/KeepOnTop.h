#pragma once

class QWidget;

// Keep_On_Top: puts a window in the topmost band at its current position and
// size, and activates it.
void Keep_On_Top(QWidget *window);
