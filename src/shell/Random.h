#pragma once
// The one process-wide pseudo-random generator behind the scripts'
// math.random. Start-up seeds it with 0, so every run repeats.

#include <cstdint>

void seedRandom(uint32_t seed);
uint32_t nextRandom();            // uniform 32-bit value
double nextRandomUnit();          // uniform in [0, 1)
