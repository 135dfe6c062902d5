#pragma once
// One 64-bit fingerprint of everything a replay must reproduce: the game
// state (scores, crew, continues, script variables), the stage's counters
// and timer, every actor in the table (slot, position, heading, speed) and
// the random generator's state. Two runs that agree on it at a frame have,
// as far as play can tell, not diverged.

#include <cstdint>

uint64_t gameStateHash();
