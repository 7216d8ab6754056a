/*
 * Keeps test time in one counter under a mutex. advance() moves it and wakes every sleeper, and
 * each sleeper rechecks its deadline and its cancel flag.
 */
#include "platform/mci/ManualClock.h"

qint64 ManualClock::nowMs() const
{
    std::lock_guard lock(m_mutex);
    return m_now;
}

void ManualClock::sleepUntil(qint64 deadlineMs, const std::atomic<bool> &cancel)
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [&] { return m_now >= deadlineMs || cancel.load(); });
}

// Only notifies. A sleeper whose deadline has not come and whose cancel flag is false goes back to
// waiting.
void ManualClock::wake()
{
    std::lock_guard lock(m_mutex);
    m_changed.notify_all();
}

void ManualClock::advance(qint64 ms)
{
    std::lock_guard lock(m_mutex);
    m_now += ms;
    m_changed.notify_all();
}
