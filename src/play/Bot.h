#pragma once
// A simple player for headless runs: it joins, picks the offered character
// and spell, keeps away from the nearest danger, shoots, and heads for the
// exit when no enemy is left. It reads only the game state, so a run with
// bots replays exactly like any other.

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
};
