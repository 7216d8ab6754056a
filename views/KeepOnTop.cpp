#include "views/KeepOnTop.h"

#include <QWidget>

void Keep_On_Top(QWidget *window)
{
    if (!window)
        return;
    // The frame's place (a window's position is its frame's) and the window's own size.
    const QPoint place = window->pos();
    const QSize size = window->size();
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true); // hides a shown window
    window->resize(size);
    window->move(place);
    if (shown)
        window->show();
    window->raise();
    window->activateWindow();
}
