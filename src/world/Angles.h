#pragma once
// Angle units of the world: degrees, 0 to the right, 90 downward. Every
// conversion uses pi = 3.1415926535, so a right angle computed through
// atan2 reads 90.0000000026, as scripts have always seen it.

#include <cmath>

constexpr double kPi = 3.1415926535;
constexpr double kDegToRad = 0.017453292519444445; // kPi / 180
constexpr double kRadToDeg = 57.29577951471995;    // 180 / kPi

inline double degToRad(double deg) { return deg * kDegToRad; }
inline double radToDeg(double rad) { return rad * kRadToDeg; }

// Subtract whole turns toward zero: results lie in (-360, 360), so -20 stays
// -20 and 400 becomes 40.
inline double wrapAngle(double deg) { return deg - 360.0 * std::trunc(deg / 360.0); }
