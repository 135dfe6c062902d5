#pragma once
// Joining, choosing a character and choosing a spell, inside the sidebar of
// the running stage: one step per player and frame while the play is not
// paused. The eight characters are one shared pool; only those whose state
// is 1 (free) can be chosen.

// Sound effects of the selection.
constexpr int kSoundCursor = 50; // sfx/menu_sel.wav
constexpr int kSoundDecide = 51; // sfx/menu_ok.wav
constexpr int kSoundBack = 52;   // sfx/menu_can.wav

// The lowest free character, or -1.
int firstFreeCharacter();
// The first free one after k (cyclically over the eight), k itself when
// no other is free.
int nextFreeCharacter(int k);
// The first free one before k (cyclically), k itself when no other is free.
int previousFreeCharacter(int k);

// One frame of player `player` (0 or 1), who has been in the present
// status for `framesInState` frames. Reads the player's input, the game
// state and hudStage(); writes the player's record, the chosen tank's
// spell index, and puts the tank into the field on confirmation.
void entryStep(int player, int framesInState);
