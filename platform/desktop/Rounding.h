#pragma once

#include <QtGlobal>

// The one rounding rule of the program: to the nearest whole number, a half to
// the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
qint64 roundHalfEven(double value);
