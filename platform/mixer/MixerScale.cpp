/*
 * Converts volumes by rounding to the nearest step in 64-bit arithmetic. An empty or inverted
 * device range maps every value to min in one direction and to 0 in the other.
 */
#include "platform/mixer/MixerScale.h"

#include "platform/mixer/VolumeMixer.h"

#include <algorithm>

long MixerScale::toDevice(int value, long min, long max)
{
    if (max <= min)
        return min;
    // Clamping first makes out-of-range input land on an end: -5 gives min and 70000 gives max.
    const long long v = std::clamp(value, 0, VolumeMixer::MaxVolume);
    const long long span = static_cast<long long>(max) - min;
    // Example: 30000 on 0 .. 87 gives (30000*87 + 30000) / 60000 = 44. fromDevice(44) gives
    // (44*60000 + 43) / 87 = 30345, so a round trip lands on the nearest device step rather than
    // on the exact value.
    return static_cast<long>(min + (v * span + VolumeMixer::MaxVolume / 2) / VolumeMixer::MaxVolume);
}

int MixerScale::fromDevice(long value, long min, long max)
{
    if (max <= min)
        return 0;
    const long long v = std::clamp(value, min, max) - static_cast<long long>(min);
    const long long span = static_cast<long long>(max) - min;
    return static_cast<int>((v * VolumeMixer::MaxVolume + span / 2) / span);
}
