#pragma once

#include <QtGlobal>

#include <atomic>

// The time base of playback without a sound device, and of the spin-up of the
// test drive. Real runs use SteadyClock; tests use ManualClock and step it.
class PlaybackClock
{
public:
    virtual ~PlaybackClock() = default;
    virtual qint64 nowMs() const = 0;
    // Returns when nowMs() has reached the deadline or `cancel` is set (wake()
    // makes a sleeper look at `cancel` again at once).
    virtual void sleepUntil(qint64 deadlineMs, const std::atomic<bool> &cancel) = 0;
    virtual void wake() = 0;
};
