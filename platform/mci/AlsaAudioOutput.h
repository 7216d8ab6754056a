#pragma once

#include "platform/mci/AudioOutput.h"

typedef struct _snd_pcm snd_pcm_t;

// CD audio to the default ALSA PCM device.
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

private:
    void updatePlayed();

    QString m_device;
    snd_pcm_t *m_pcm = nullptr;
    qint64 m_written = 0;
    std::atomic<qint64> m_played{0};
};
