#pragma once

#include <QString>

// The speakers' volume on the program's scale of 0 to 60000.
class VolumeMixer
{
public:
    static constexpr int MaxVolume = 60000;

    virtual ~VolumeMixer() = default;
    // False, with the reason, when there is no mixer to use; the program then
    // disables its volume controls.
    virtual bool open(QString *error) = 0;
    virtual bool isOpen() const = 0;
    // Values outside 0 .. 60000 are taken as the nearest end.
    virtual bool setVolume(int value) = 0;
    // The device's volume now, or -1 when it cannot be read.
    virtual int volume() const = 0;
};
