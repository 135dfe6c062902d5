#pragma once
// The one process-wide pseudo-random generator behind the scripts'
// math.random. Deterministic: the same seed replays the same sequence.

#include <cstdint>
#include <string>

// Start the sequence again from `seed` (start-up seeds with 0).
void seedRandom(uint32_t seed);
// Next raw 32-bit value.
uint32_t randomBits();
// Next value in [0, 1).
double randomUnit();
// The generator's whole state as text, and setting it back from that text
// (false, state unchanged, when the text is not one).
std::string randomState();
bool setRandomState(const std::string& text);
