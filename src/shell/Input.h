#pragma once
// Per-player input records: held and idle frame counters per button.

#include <array>
#include <memory>

enum Button { BtnRight = 0,
    BtnDown,
    BtnLeft,
    BtnUp,
    BtnFireA,
    BtnFireB,
    BtnStart,
    kButtonCount };

struct PlayerInput {
    int pad = 0; // 1 or 2; 0 = keyboard only
    int held[kButtonCount] = {};
    int idle[kButtonCount] = {};
    int padMask[kButtonCount] = {4, 1, 2, 8, 16, 32, 64};
    int keyCode[kButtonCount] = {-1, -1, -1, -1, -1, -1, -1};

    bool pressed(int b) const { return b >= 0 && b < kButtonCount && held[b] == 1; }
    bool down(int b) const { return b >= 0 && b < kButtonCount && held[b] > 0; }
};

struct InputSet {
    int padCount = 0;
    std::array<std::unique_ptr<PlayerInput>, 2> players;
};

extern std::unique_ptr<InputSet> inputSet;

std::unique_ptr<InputSet> createInputSet();
// The layout's scan code for a player's button, -1 for a bad index.
int layoutKeyCode(bool altKeyLayout, int player, int button);
void assignKeys(bool altKeyLayout);
void applyPadButtons();
// Start-up: both players' records, with the keys of the settings' layout
// as keys.cfg changes them, and their pad buttons.
void setUpInput();
// Player index 0 or 1. Reads keyboardState and the player's pad.
void updateInput(int player);
// The two halves of updateInput: which buttons the player holds this frame
// (bit n = button n, from the keyboard snapshot and the pad), and counting
// them into the record. A replay feeds recorded bits to the second.
unsigned readButtonBits(int player);
void applyButtonBits(int player, unsigned bits);
int firstPressedPadButton(int player);
// Pads plugged in or pulled out during the run: a player whose pad is gone
// keeps the keyboard (pad 0), and a player without a pad takes the first
// free one, player 1 first. Called once a frame before the input is read.
void trackPads();
// The player's record, or null before the input set exists or for a bad index.
PlayerInput* playerInput(int player);
