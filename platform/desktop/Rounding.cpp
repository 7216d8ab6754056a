/*
 * Rounds to the nearest integer, sending halves to the even neighbour by testing the floor's
 * parity.
 */
#include "platform/desktop/Rounding.h"

#include <cmath>

qint64 roundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    double result = lower;
    if (fraction > 0.5)
        result = lower + 1.0;
    else if (fraction == 0.5)
        result = std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    return static_cast<qint64>(result);
}
