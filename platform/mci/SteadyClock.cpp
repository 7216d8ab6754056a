/*
 * Measures time from construction with QElapsedTimer; sleepUntil waits on a condition variable
 * that wake signals.
 */
#include "platform/mci/SteadyClock.h"

#include <chrono>

SteadyClock::SteadyClock()
{
    m_timer.start();
}

qint64 SteadyClock::nowMs() const
{
    return m_timer.elapsed();
}

void SteadyClock::sleepUntil(qint64 deadlineMs, const std::atomic<bool> &cancel)
{
    std::unique_lock lock(m_mutex);
    while (!cancel.load()) {
        const qint64 left = deadlineMs - nowMs();
        if (left <= 0)
            return;
        // Waits at most 20 ms at a time, so a cancel is noticed even when wake is never called.
        m_wake.wait_for(lock, std::chrono::milliseconds(qMin<qint64>(left, 20)));
    }
}

void SteadyClock::wake()
{
    std::lock_guard lock(m_mutex);
    m_wake.notify_all();
}

SteadyClock *SteadyClock::instance()
{
    // Created on first use; every caller shares this one clock.
    static SteadyClock clock;
    return &clock;
}
