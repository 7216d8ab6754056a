/*
 * Measures time with a monotonic timer started on construction. It passes a slice by running a
 * nested event loop that a single-shot timer quits.
 */
#include "platform/desktop/SystemWaitClock.h"

#include <QEventLoop>
#include <QTimer>

SystemWaitClock::SystemWaitClock()
{
    m_timer.start();
}

qint64 SystemWaitClock::nowMs() const
{
    return m_timer.elapsed();
}

void SystemWaitClock::passWhileHandlingEvents(qint64 sliceMs)
{
    QEventLoop loop;
    // A negative slice is clamped to 0, so the loop quits on its first pass.
    QTimer::singleShot(static_cast<int>(qMax<qint64>(sliceMs, 0)), &loop, &QEventLoop::quit);
    loop.exec();
}
