#pragma once
// Per-frame input for the headless runner, read from a small text file:
//
//   # comment
//   <first>[-<last>]  <item> [<item> ...]
//
// Frames count from 1; "40-" runs to the end. Items: p1.<Button> or
// p2.<Button> (Right, Down, Left, Up, FireA, FireB, Start), pressed through
// that player's keys, and key.<Name> (Escape, Return, A, F1, Left, ...) or
// key.<scan code> for a raw key, and pad.Back for Back held on a pad.

#include <cstddef>
#include <string>
#include <vector>

// Input files larger than this are refused: a recorded run of a whole game
// is far smaller.
constexpr size_t kMaxInputFileBytes = size_t{16} << 20;

struct InputSpan {
    long first = 1;
    long last = -1;    // -1: to the end
    int player = -1;   // 0 or 1 for a player button, -1 for a raw key
    int button = -1;   // Button index when player >= 0
    int scanCode = -1; // raw key when player < 0
    bool padMenu = false; // pad.Back
};

struct InputScript {
    std::vector<InputSpan> spans;

    // Fill a 256-byte key state for frame `frame`, using the players' key
    // assignments for their buttons.
    void keysForFrame(long frame, unsigned char keys[256]) const;
    // Back held on a pad in frame `frame`.
    bool padBackForFrame(long frame) const;
};

// Parse the text; on failure returns false with a message naming the line.
// A NUL byte anywhere in a line is an error.
bool parseInputScript(const std::string& text, InputScript& out, std::string& error);
