#pragma once

#include "platform/mixer/VolumeMixer.h"

typedef struct _snd_mixer snd_mixer_t;
typedef struct _snd_mixer_elem snd_mixer_elem_t;

// The playback volume of the ALSA simple mixer element "Master", else "PCM",
// of a card ("default" unless told otherwise); its range is read from the device.
class AlsaMixer : public VolumeMixer
{
public:
    explicit AlsaMixer(QString card = QStringLiteral("default"));
    ~AlsaMixer() override;
    AlsaMixer(const AlsaMixer &) = delete;
    AlsaMixer &operator=(const AlsaMixer &) = delete;

    bool open(QString *error) override;
    bool isOpen() const override { return m_element != nullptr; }
    bool setVolume(int value) override;
    int volume() const override;
    QString elementName() const { return m_elementName; }

private:
    void close();

    QString m_card;
    snd_mixer_t *m_mixer = nullptr;
    snd_mixer_elem_t *m_element = nullptr;
    QString m_elementName;
    long m_min = 0;
    long m_max = 0;
};
