/*
 * Paces audio on a PlaybackClock instead of a sound device: open records the start time, write
 * counts frames and sleeps once the count runs more than half a second of samples ahead, and
 * playedFrames is read back from elapsed clock time.
 */
#include "platform/mci/NullAudioOutput.h"

#include "platform/mci/AudioRecord.h"
#include "platform/mci/PlaybackClock.h"

NullAudioOutput::NullAudioOutput(PlaybackClock *clock, AudioRecord *record)
    : m_clock(clock)
    , m_record(record)
{
}

bool NullAudioOutput::open(QString *)
{
    // The error pointer is never written, so callers may pass null.
    m_startMs = m_clock->nowMs();
    m_written = 0;
    return true;
}

qint64 NullAudioOutput::deadlineFor(qint64 frames) const
{
    // Rounds up, so a deadline is never earlier than the moment the last of `frames` would be
    // heard.
    return m_startMs + (frames * 1000 + SampleRate - 1) / SampleRate;
}

void NullAudioOutput::write(const char *pcm, qint64 frames, const std::atomic<bool> &cancel)
{
    if (m_record)
        m_record->append(pcm, frames * BytesPerFrame);
    m_written += frames;
    // Only the excess over BufferFrames is waited for, so writing behaves like a device buffer
    // that is filled ahead of play.
    if (m_written > BufferFrames)
        m_clock->sleepUntil(deadlineFor(m_written - BufferFrames), cancel);
}

void NullAudioOutput::finish(const std::atomic<bool> &cancel)
{
    m_clock->sleepUntil(deadlineFor(m_written), cancel);
}

qint64 NullAudioOutput::playedFrames() const
{
    // Grows with the clock past what was written; Playback::position caps it at the run's end.
    return (m_clock->nowMs() - m_startMs) * SampleRate / 1000;
}

void NullAudioOutput::interrupt()
{
    m_clock->wake();
}

void NullAudioOutput::close()
{
}
