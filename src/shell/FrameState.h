#pragma once
// Flags and values the frame loop reads and the rest of the game sets.

#include <cstdint>

extern int pendingScene;           // scene code to run after the task pass; 0 = none
extern bool quitRequested;         // the title's quit item: end after this frame
extern bool trailMode;             // do not clear the back buffer (spell-card trail)
extern uint8_t keyboardState[256]; // this frame's snapshot by scan code
extern uint8_t soundPlayedThisFrame[256];
// A replay is playing: the game's files (settings, rankings) are not written.
extern bool playbackOnly;
