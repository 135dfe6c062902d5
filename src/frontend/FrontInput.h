#pragma once
// How the front-end screens read the two players' buttons: a button acts in
// the frame its held count is 1, on either player's record unless a player
// is named.

#include "shell/Input.h"

// Pressed in this very frame by either player.
bool eitherPressed(int button);
// Pressed in this very frame by the given player (0 or 1); false for a bad index.
bool playerPressed(int player, int button);
// Frames the given player has held the button (0 when up or for a bad index).
int playerHeld(int player, int button);
// Pressed in this frame by either player, or held by one past a short wait
// (then it repeats every fourth frame).
bool eitherRepeats(int button);
