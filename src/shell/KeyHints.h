#pragma once
// The names of the players' real keys for the screens' hint lines: the
// keyboard keys in use (keys.cfg included), or the pad's buttons once the
// player has pressed something on a pad.

#include <string>

// "D", "Right Shift", "Pad 1", "Pad Left"; "?" for a bad index.
std::string buttonLabel(int player, int button);
// "D/G" for Left and Right of one player, "R/F" for Up and Down.
std::string buttonPairLabel(int player, int first, int second);
// What either player presses for a pair of buttons: "R/F or Up/Down".
std::string pairHint(int first, int second);
// What either player presses for one button: "A or Right Shift".
std::string buttonHint(int button);
