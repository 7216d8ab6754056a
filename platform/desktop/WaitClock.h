#pragma once

#include <QtGlobal>

// The clock that waits run on: it tells the time on a monotonic scale (it never
// jumps, at midnight or when the wall clock is set) and lets a slice of time pass
// while the window thread goes on handling events.
class WaitClock
{
public:
    virtual ~WaitClock() = default;

    virtual qint64 nowMs() const = 0;
    // Handles pending events for at most sliceMs (less when the clock says so).
    virtual void passWhileHandlingEvents(qint64 sliceMs) = 0;
};
