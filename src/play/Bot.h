#pragma once
// A simple player for headless runs: it joins, picks the offered character
// and spell, picks each frame the move that keeps the most room around it
// over the next few frames, shoots at the nearest enemy, picks up free
// captives, and heads for the exit once the field has stayed empty for a
// while. It reads only the game state, so a run with bots replays exactly
// like any other.

#include "shell/Input.h"

class Bot {
public:
    explicit Bot(int player) : player(player) {}
    // The buttons this player holds in the coming frame.
    void decide(bool held[kButtonCount]);

private:
    void steer(bool held[kButtonCount]);
    int player;
    long frames = 0;
    double speed = 0.64; // the tank's speed, learnt from watching it move
    int quietFrames = 0; // frames since an enemy was last on the field
};
