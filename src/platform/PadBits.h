#pragma once
// The game's pad state word: down 1, left 2, right 4, up 8, and button n
// (counting from 1) at 2^(n+3). Built from whatever the device reports.

#include <cstdint>

struct PadReading {
    bool up = false;
    bool down = false;
    bool left = false;
    bool right = false;
    int stickX = 0; // -32768..32767, left stick or first two axes
    int stickY = 0;
    uint32_t buttons = 0; // bit n-1 set while button n is down
};

constexpr int kPadDeadZone = 11468; // about 35% of the axis range
constexpr int kPadMaxButtons = 27;  // keeps the word positive

int PadBits(const PadReading& reading);
