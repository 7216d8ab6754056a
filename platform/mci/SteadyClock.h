/*
 * Implements PlaybackClock with the monotonic QElapsedTimer.
 */
#pragma once

#include "platform/mci/PlaybackClock.h"

#include <QElapsedTimer>

#include <condition_variable>
#include <mutex>

// Monotonic wall-clock time.
class SteadyClock : public PlaybackClock
{
public:
    SteadyClock();
    qint64 nowMs() const override;
    void sleepUntil(qint64 deadlineMs, const std::atomic<bool> &cancel) override;
    void wake() override;

    static SteadyClock *instance();

private:
    QElapsedTimer m_timer;
    std::mutex m_mutex;
    // Signalled by wake so that sleepers look at their cancel flag again; m_mutex guards the wait.
    std::condition_variable m_wake;
};
