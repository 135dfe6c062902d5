#pragma once
// The eight player tanks, one per character, each with its own script host.
// They are made once at start-up and live for the whole run.

// Loads the walk cells and makes the tanks; a missing character script is
// fatal. Made before any other actor, so the tanks hold ids 0 to 7.
void createCharacterTanks();
// Each tank raises its player_OnDispose and closes its host.
void destroyCharacterTanks();
// The tanks of a new game: the eight are made again as start-up made them
// (fresh script hosts, start position, ids 0 to 7), so no game carries
// what an earlier one in the same run left in them, and a replay started
// in a fresh process finds the same tanks. The scripts' random generator
// is left as it was.
void renewCharacterTanks();
