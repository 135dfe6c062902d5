#pragma once
// Score sums wrap like the machine's int arithmetic: scripts can hand out
// any bonus, and an overflowing sum must not be undefined behaviour.

#include <cstdint>

inline int addWrapping(int a, int b)
{
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
