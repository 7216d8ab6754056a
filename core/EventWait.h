#pragma once

class WaitClock;

// Wait_Seconds: waits that long on a monotonic clock while the window thread goes
// on handling pending events. A wait started from an event handled during another
// wait returns at once, so waits never nest.
class EventWait
{
public:
    explicit EventWait(WaitClock &clock);

    // False when it returned at once because a wait was already running.
    bool Wait_Seconds(double seconds);
    bool isWaiting() const { return m_waiting; }

    // Longest stretch of event handling between two looks at the clock.
    static constexpr int sliceMs = 100;

private:
    WaitClock &m_clock;
    bool m_waiting = false;
};
