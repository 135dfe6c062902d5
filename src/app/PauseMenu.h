#pragma once
// Decides when play pauses and what the pause offers: P or Pause (Back or
// Guide on a pad) stops the game between two frames; a small menu offers
// "Continue", "Retry stage" (in practice only) and "Return to title". While paused no task
// runs and the input records do not count, so a paused frame is no frame
// of the game (nor of its replay).

struct PauseMenu {
    bool active = false;
    int item = 0;            // index into pauseItems()
    bool dimmed = false;     // the field has been darkened once
    bool keyWasDown = false; // the pause key, last frame
    unsigned lastBits = 0;   // both players' buttons, last frame
};

extern PauseMenu pauseMenu;

enum class PauseItem { resume, retryStage, returnToTitle };
// The items offered now, in menu order; `count` gets their number.
const PauseItem* pauseItems(int& count);

// Called once a frame after the keyboard snapshot; true when this frame is
// a paused one (the frame loop then runs no task).
bool pauseStep();
// Draws the dimmed field (once) and the menu.
void drawPause();
