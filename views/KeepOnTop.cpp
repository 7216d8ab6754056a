#include "views/KeepOnTop.h"

#include <QWidget>

void Keep_On_Top(QWidget *window)
{
    if (!window)
        return;
    const QRect place = window->geometry();
    const bool shown = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true); // hides a shown window
    window->setGeometry(place);
    if (shown)
        window->show();
    window->raise();
    window->activateWindow();
}
