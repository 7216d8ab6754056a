/*
 * Runs each event dispatch of QApplication::notify inside FailureBoundary::run. handled stays
 * false when the dispatch throws before returning.
 */
#include "app/GuardedApplication.h"

#include "core/FailureBoundary.h"

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    bool handled = false;
    FailureBoundary::run([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
