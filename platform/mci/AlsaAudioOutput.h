#pragma once

#include "platform/mci/AudioOutput.h"

typedef struct _snd_pcm snd_pcm_t;

// CD audio to the default ALSA PCM device. A device that takes samples as fast
// as they come (the "null" PCM of a machine without a sound card) is paced by
// the clock, so that the position moves as it would on a sound card.
class AlsaAudioOutput : public AudioOutput
{
public:
    explicit AlsaAudioOutput(QString device = QStringLiteral("default"));
    ~AlsaAudioOutput() override;

    bool open(QString *error) override;
    void write(const char *pcm, qint64 frames, const std::atomic<bool> &cancel) override;
    void finish(const std::atomic<bool> &cancel) override;
    qint64 playedFrames() const override;
    void interrupt() override;
    void close() override;

    // Buffer underruns (the device ran out of samples) since open().
    int underruns() const { return m_underruns.load(); }
    // The device takes samples without pacing them; the clock paces them.
    bool clockPaced() const { return m_clockPaced; }

private:
    void updatePlayed();
    qint64 clockFrames() const;

    QString m_device;
    snd_pcm_t *m_pcm = nullptr;
    std::atomic<qint64> m_written{0};
    std::atomic<qint64> m_played{0};
    std::atomic<int> m_underruns{0};
    bool m_clockPaced = false;
    // The steady clock's microseconds at the first write; -1 before it.
    std::atomic<qint64> m_startUs{-1};
};
