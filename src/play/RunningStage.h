#pragma once
// The stage the HUD reads in the game: the play task's counters and flags
// and the tanks of the game state. app/ installs it (setHudStage).

#include "play/HudStage.h"

HudStage& runningHudStage();
