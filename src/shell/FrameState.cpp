/*
 * Storage for the shared frame flags; everything starts zero or false.
 */
#include "shell/FrameState.h"

int pendingScene = 0;
bool quitRequested = false;
bool trailMode = false;
uint8_t keyboardState[256];
uint8_t soundPlayedThisFrame[256];
bool playbackOnly = false;
