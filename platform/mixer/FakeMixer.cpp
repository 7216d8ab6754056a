/*
 * Stands in for a real mixer in tests and uses the same MixerScale rounding, so its device values
 * match what a device mixer would be sent. open copies the present flag, so setPresent takes
 * effect only at the next open. Each successful setVolume appends its device value to the history.
 */
#include "platform/mixer/FakeMixer.h"

#include "platform/mixer/MixerScale.h"

FakeMixer::FakeMixer(bool present, long min, long max)
    : m_present(present)
    , m_min(min)
    , m_max(max)
    , m_value(min)
{
}

bool FakeMixer::open(QString *error)
{
    m_open = m_present;
    if (!m_open && error)
        *error = QStringLiteral("cannot open the mixer: there is none");
    return m_open;
}

bool FakeMixer::setVolume(int value)
{
    if (!m_open)
        return false;
    m_value = MixerScale::toDevice(value, m_min, m_max);
    m_history.append(m_value);
    return true;
}

int FakeMixer::volume() const
{
    return m_open ? MixerScale::fromDevice(m_value, m_min, m_max) : -1;
}
