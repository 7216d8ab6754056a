#pragma once

#include <cmath>

// Rounding rules of the bar: to the nearest integer with halves to the even
// neighbour; halving truncates toward zero.
namespace BarRounding {

inline int roundEven(double value)
{
    return int(std::nearbyint(value)); // default rounding mode: nearest, ties to even
}

inline int halve(int value)
{
    return value / 2; // C++ integer division truncates toward zero
}

} // namespace BarRounding
