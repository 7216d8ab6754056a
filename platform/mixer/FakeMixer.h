#pragma once

#include "platform/mixer/VolumeMixer.h"

#include <QList>

// A mixer for tests: present or absent at will, with a device range of its
// own, and a record of the device values it was given.
class FakeMixer : public VolumeMixer
{
public:
    explicit FakeMixer(bool present = true, long min = 0, long max = 65536);

    bool open(QString *error) override;
    bool isOpen() const override { return m_open; }
    bool setVolume(int value) override;
    int volume() const override;

    void setPresent(bool present) { m_present = present; }
    long deviceValue() const { return m_value; }
    QList<long> deviceValues() const { return m_history; }

private:
    bool m_present;
    bool m_open = false;
    long m_min;
    long m_max;
    long m_value;
    QList<long> m_history;
};
