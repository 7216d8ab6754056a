#pragma once

#include <QApplication>

// The application object of the program: every event it dispatches (input, timers,
// menu and toolbar triggers, queued calls) runs inside the failure boundary, so no
// window can end the program with an uncaught exception.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;
};
