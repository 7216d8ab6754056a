#pragma once

#include "platform/mci/AudioOutput.h"

class AudioRecord;
class PlaybackClock;

// An output without sound: what is written counts as heard as the clock runs.
// Used where no sound device can be opened, and by tests (with a ManualClock
// and an AudioRecord that keeps the samples).
class NullAudioOutput : public AudioOutput
{
public:
    explicit NullAudioOutput(PlaybackClock *clock, AudioRecord *record = nullptr);

    bool open(QString *error) override;
    void write(const char *pcm, qint64 frames, const std::atomic<bool> &cancel) override;
    void finish(const std::atomic<bool> &cancel) override;
    qint64 playedFrames() const override;
    void interrupt() override;
    void close() override;

private:
    qint64 deadlineFor(qint64 frames) const;

    static constexpr qint64 BufferFrames = SampleRate / 2;

    PlaybackClock *m_clock;
    AudioRecord *m_record;
    qint64 m_startMs = 0;
    qint64 m_written = 0;
};
