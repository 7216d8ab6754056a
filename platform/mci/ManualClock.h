#pragma once

#include "platform/mci/PlaybackClock.h"

#include <condition_variable>
#include <mutex>

// A clock that moves only when advance() is called, so that tests get exact
// positions and reach the end of a disc without waiting.
class ManualClock : public PlaybackClock
{
public:
    qint64 nowMs() const override;
    void sleepUntil(qint64 deadlineMs, const std::atomic<bool> &cancel) override;
    void wake() override;

    void advance(qint64 ms);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    qint64 m_now = 0;
};
