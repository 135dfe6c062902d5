#pragma once
// Which device a player used last, for the hints that name keys or buttons.

// True when the player's last press came from the pad, not the keyboard.
bool pressedOnPadLast(int player);
