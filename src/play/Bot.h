#pragma once
// A simple player for headless runs: it joins, picks the offered character
// and spell, picks each frame the move that keeps the most room around it
// over the next second (following shots that curve, fall or change speed
// and lasers that sweep, and keeping off machines and the other tank),
// shoots at the nearest enemy, fetches free captives, uses its spell card
// when a hit can no longer be dodged, and heads for the exit once the
// field has stayed empty for a while. It reads only the game state, so a
// run with bots replays exactly like any other.
//
// A skill below 1 makes it play like a person: it reacts late, steers
// loosely, looks less far ahead and uses its spell card late. Its slips
// come from a generator of its own, seeded from the game's seed, so the
// scripts' random numbers are never touched.

#include "shell/Input.h"

#include <cstdint>
#include <deque>
#include <random>
#include <unordered_map>
#include <utility>

class Bot {
public:
    explicit Bot(int player, double skill = 1.0, uint32_t seed = 0);
    // The buttons this player holds in the coming frame.
    void decide(bool held[kButtonCount]);

    // What a skill means in the bot's hands; each piece is the sharpest at
    // skill 1.
    struct Handicap {
        int reactionFrames = 0; // buttons act this many frames after the bot saw what it answers
        int holdFrames = 1;     // a chosen move is held at least this long
        double slipChance = 0;  // chance that a chosen move is a neighbouring one instead
        int lookAhead = 28;     // frames ahead it looks for danger
        int planAhead = 60;     // frames ahead it looks for a way through slow walls of shots
        int cardDelay = 0;      // frames it stays cornered before the spell card
    };
    static Handicap handicapFor(double skill);

    // How a shot's velocity changed over the last frame.
    struct Drift {
        double ax = 0, ay = 0;
    };
    // Where a laser stood last frame, and how it moved and turned since:
    // a sweeping beam is followed along its turn.
    struct Beam {
        double x = 0, y = 0, heading = 0, length = 0;
        double vx = 0, vy = 0, turn = 0, grow = 0;
    };

private:
    void steer(bool held[kButtonCount]);
    int player;
    double skill;
    Handicap handicap;
    std::mt19937 slips;
    long frames = 0;
    double speed = 0.64; // the tank's speed, learnt from watching it move
    int quietFrames = 0; // frames since an enemy was last on the field
    int move = 0;        // the move held now, and for how many more frames
    int moveLeft = 0;
    int cornered = 0; // frames in a row with no move that keeps room
    std::deque<uint8_t> pending; // decided buttons not yet acted on (the reaction delay)
    std::unordered_map<int, std::pair<double, double>> lastVelocities; // of the shots near it, by id
    std::unordered_map<int, Drift> drifts;
    std::unordered_map<int, Beam> beams; // the lasers on the field, by id
};
