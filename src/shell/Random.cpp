#include "shell/Random.h"

namespace {
// PCG32 (XSH RR): small, fast, and the same sequence on every platform.
uint64_t state = 0;
constexpr uint64_t kIncrement = 1442695040888963407ULL;
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
} // namespace

void seedRandom(uint32_t seed)
{
    state = 0;
    nextRandom();
    state += seed;
    nextRandom();
}

uint32_t nextRandom()
{
    uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
    uint32_t rot = static_cast<uint32_t>(old >> 59);
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

double nextRandomUnit()
{
    return nextRandom() * (1.0 / 4294967296.0);
}
