#pragma once
// The eight player tanks, one per character, each with its own script host.
// They are made once at start-up and live for the whole run.

// Loads the walk cells and makes the tanks; a missing character script is
// fatal. Made before any other actor, so the tanks hold ids 0 to 7.
void createCharacterTanks();
// Each tank raises its player_OnDispose and closes its host.
void destroyCharacterTanks();
