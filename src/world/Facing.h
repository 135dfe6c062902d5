#pragma once
// Which row of a walk sheet faces an angle: 4 directions (up, right, down,
// left) or 8 (up, up-right, right, ... up-left); any other count has one.

#include "world/Truncate.h"

inline int directionIndex(double angle, int directionCount)
{
    // Multiplications rather than divisions, and the low bits of the
    // truncated value, so negative angles land on the same rows as ever.
    if (directionCount == 4) return truncToInt((angle + 495.0) * 0.011111111111111112) & 3;
    if (directionCount == 8) return truncToInt((angle + 472.5) * 0.022222222222222223) & 7;
    return 0;
}
