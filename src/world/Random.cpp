#include "world/Random.h"

#include <random>
#include <sstream>

namespace {
// mt19937's output sequence is fixed by the C++ standard, so every build
// on every platform draws the same numbers.
std::mt19937& generator()
{
    static std::mt19937 g(0u);
    return g;
}
} // namespace

void seedRandom(uint32_t seed)
{
    generator().seed(seed);
}

uint32_t randomBits()
{
    return static_cast<uint32_t>(generator()());
}

double randomUnit()
{
    return randomBits() / 4294967296.0;
}

std::string randomState()
{
    std::ostringstream out;
    out << generator();
    return out.str();
}

bool setRandomState(const std::string& text)
{
    std::istringstream in(text);
    std::mt19937 g;
    in >> g;
    if (in.fail()) return false;
    generator() = g;
    return true;
}
