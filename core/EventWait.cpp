/*
 * Waits by handling events in slices of at most sliceMs, re-reading the clock after each slice.
 */
#include "core/EventWait.h"

#include "core/ReentrancyGuard.h"
#include "platform/desktop/WaitClock.h"

#include <cmath>

EventWait::EventWait(WaitClock &clock)
    : m_clock(clock)
{
}

bool EventWait::Wait_Seconds(double seconds)
{
    ReentrancyGuard guard(m_waiting);
    if (!guard.entered())
        return false;
    // Rounded up: 0.25 s is 250 ms, passed as slices of about 100, 100 and 50 ms. Zero or less
    // passes no slice at all.
    const qint64 lengthMs = static_cast<qint64>(std::ceil(seconds * 1000.0));
    const qint64 start = m_clock.nowMs();
    for (qint64 elapsed = 0; elapsed < lengthMs; elapsed = m_clock.nowMs() - start)
        m_clock.passWhileHandlingEvents(qMin<qint64>(lengthMs - elapsed, sliceMs));
    return true;
}
