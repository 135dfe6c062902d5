#pragma once
// Double to int as the x86 conversion instruction does it: toward zero, and
// the "integer indefinite" INT_MIN for NaN and out-of-range values. Scripts
// can hand us any number; this keeps every such conversion defined.

#include <climits>

inline int truncToInt(double v)
{
    if (v > -2147483649.0 && v < 2147483648.0) return static_cast<int>(v);
    return INT_MIN;
}
