#pragma once
// How a kill reaches the players' scores, which the game state keeps above
// the world. The program installs the game's implementation once at
// start-up; with nothing installed, kills credit nobody.

class ScoreLink {
public:
    virtual ~ScoreLink() = default;
    // Add `points` (wrapping as the score counter does) and `contribution`
    // (weighted kills) to player `slot`; slots other than 0 and 1 are ignored.
    virtual void creditPlayer(int slot, int points, double contribution) = 0;
};

extern ScoreLink* scoreLink;

// Through the installed link, or nothing.
void creditPlayer(int slot, int points, double contribution);
