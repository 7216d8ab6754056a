// ProgramIcon's one member that touches a window, kept with the on-screen parts.
#include "platform/desktop/ProgramIcon.h"

#include <QWidget>

void ProgramIcon::apply(QWidget *window)
{
    if (window)
        window->setWindowIcon(icon());
}
