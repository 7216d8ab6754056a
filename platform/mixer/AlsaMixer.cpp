/*
 * Opens an ALSA simple mixer on a card and picks the first of "Master" and "PCM" that has a usable
 * playback volume range. It then converts between the program's volume scale and that element's
 * own range through MixerScale. open must succeed before setVolume or volume do anything; until
 * then, and after a failed open, both report failure. The mixer handle and the chosen element are
 * shared state that close clears together.
 */
#include "platform/mixer/AlsaMixer.h"

#include "platform/mixer/MixerScale.h"

#include <alsa/asoundlib.h>

AlsaMixer::AlsaMixer(QString card)
    : m_card(std::move(card))
{
}

AlsaMixer::~AlsaMixer()
{
    close();
}

void AlsaMixer::close()
{
    if (m_mixer)
        snd_mixer_close(m_mixer);
    m_mixer = nullptr;
    m_element = nullptr;
}

bool AlsaMixer::open(QString *error)
{
    // Closing first lets open be called again on an already open mixer without leaking the old
    // handle.
    close();
    auto fail = [&](const QString &why) {
        close();
        if (error)
            *error = QStringLiteral("cannot open the mixer of \"%1\": %2").arg(m_card, why);
        return false;
    };
    int rc = snd_mixer_open(&m_mixer, 0);
    if (rc < 0) {
        // The handle is cleared so that the close inside fail does not pass a handle from a failed
        // snd_mixer_open to snd_mixer_close.
        m_mixer = nullptr;
        return fail(QString::fromLocal8Bit(snd_strerror(rc)));
    }
    if ((rc = snd_mixer_attach(m_mixer, m_card.toLocal8Bit().constData())) < 0 ||
        (rc = snd_mixer_selem_register(m_mixer, nullptr, nullptr)) < 0 || (rc = snd_mixer_load(m_mixer)) < 0)
        return fail(QString::fromLocal8Bit(snd_strerror(rc)));

    // The order gives "Master" priority. An element without playback volume, or whose range cannot
    // be read or is empty (max <= min), is passed over for the next name.
    for (const char *name : {"Master", "PCM"}) {
        snd_mixer_selem_id_t *id = nullptr;
        // The id is allocated on the stack, so nothing needs freeing in each iteration.
        snd_mixer_selem_id_alloca(&id);
        snd_mixer_selem_id_set_index(id, 0);
        snd_mixer_selem_id_set_name(id, name);
        snd_mixer_elem_t *element = snd_mixer_find_selem(m_mixer, id);
        if (element && snd_mixer_selem_has_playback_volume(element)) {
            long min = 0;
            long max = 0;
            if (snd_mixer_selem_get_playback_volume_range(element, &min, &max) < 0 || max <= min)
                continue;
            m_element = element;
            m_elementName = QString::fromLatin1(name);
            m_min = min;
            m_max = max;
            return true;
        }
    }
    // Reached only when neither name gave a usable element; fail also closes the mixer, so isOpen
    // stays false.
    return fail(QStringLiteral("no \"Master\" or \"PCM\" volume control"));
}

bool AlsaMixer::setVolume(int value)
{
    if (!m_element)
        return false;
    // Every channel gets the same device value; for example, 30000 on a 0 .. 87 range becomes 44.
    return snd_mixer_selem_set_playback_volume_all(m_element, MixerScale::toDevice(value, m_min, m_max)) == 0;
}

int AlsaMixer::volume() const
{
    if (!m_element)
        return -1;
    long value = 0;
    // Only the front-left channel is read, so channels set to different levels elsewhere show as
    // that channel's level.
    if (snd_mixer_selem_get_playback_volume(m_element, SND_MIXER_SCHN_FRONT_LEFT, &value) < 0)
        return -1;
    return MixerScale::fromDevice(value, m_min, m_max);
}
