#pragma once

// Maps the program's 0 .. 60000 volume onto a device's own range and back,
// rounding to the nearest step, so the two ends meet the device's ends.
class MixerScale
{
public:
    static long toDevice(int value, long min, long max);
    static int fromDevice(long value, long min, long max);
};
