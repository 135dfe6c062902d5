#include "shell/FrameState.h"

int pendingScene = 0;
uint8_t quitRequested = 0;
uint8_t trailMode = 0;
uint8_t keyboardState[256];
uint8_t soundPlayedThisFrame[256];
