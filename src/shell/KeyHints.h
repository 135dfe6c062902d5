#pragma once
// The names of the players' real keys for the screens' hint lines: the
// keyboard keys in use (keys.cfg included), or the pad's buttons once the
// player has pressed something on a pad.

#include <string>

// The keyboard key of a button: "D", "RShift"; "?" for a bad index.
std::string keyLabel(int player, int button);
// The pad's name for a button: "Pad 1", "Pad Left"; "?" for a bad index.
std::string padLabel(int player, int button);
// The key, or the pad's button once the player's last press was on a pad.
std::string buttonLabel(int player, int button);
// "D/G" for Left and Right of one player, "R/F" for Up and Down.
std::string buttonPairLabel(int player, int first, int second);
// What either player presses for a pair of buttons: "R/F or Up/Down".
std::string pairHint(int first, int second);
// What either player presses for one button: "A or Right Shift".
std::string buttonHint(int button);
// A text with the key names put in for its markers, as pairHint and
// buttonHint give them: {LR} {UD} {A} {B} {START}.
std::string withKeys(const char* text);

// One hint line of a menu: what a press does, in the language in use, and
// the keys (from the functions above) beside it at a fixed column, so the
// lines of a menu line up. English in the small bitmap font, Japanese in the
// small kit font; 14 pixels a line. Keys too wide for the bitmap font
// before `right` (long names from keys.cfg) are set in the narrower kit
// font. The caller's blend applies (the title fades its hints).
void drawKeyHint(int x, int y, const char* english, const char* japanese, const std::string& keys, int right = 424);
constexpr int kKeyHintLine = 14;
// The column where the keys start, from x.
constexpr int kKeyHintKeys = 64;
