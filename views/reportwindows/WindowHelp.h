#pragma once

#include <QObject>

class HostHelp;
class QWidget;

// What every report window does: the program's icon, and F1 (also with Ctrl or Alt, not with
// Shift alone) wherever the focus is in the window opens its help topic through the host.
class WindowHelp : public QObject
{
public:
    WindowHelp(QWidget *window, HostHelp &help, int topic);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    HostHelp &m_help;
    int m_topic;
};
