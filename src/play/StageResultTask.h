#pragma once
// The screen over the field when a stage ends: in the clear form it pays
// the stage bonuses at once and shows them, in the defeat form it shows
// the game-over notice. It ends after 600 frames, or by FireA from frame
// 181 on, and then closes the play task.

#include "shell/Task.h"

#include <cstdint>
#include <string>

// What the bonus rules read at the moment of the clear.
struct StageBonusInput {
    int enemyCount = 0;   // counted enemies still alive
    int waitingCount = 0; // characters never sent in
    int globalTimer = 0;  // frames left on the stage clock
    int clearStreak = 0;  // stages in a row cleared by destroying every counted enemy
    int status[2] = {};   // the players' entry states; 0 = not in the game
    double contribution[2] = {};
};

// What they pay.
struct StageBonus {
    int clearStreak = 0; // the streak after this stage
    int stayFriendsBonus = 0;
    int gainedBonus = 0;
    int timeBonus = 0;
    int winner = -1; // -1 one player, 0 or 1 the player who contributed more, 2 draw
    int bonus[2] = {};
    double share[2] = {}; // percentages, one decimal (two players)
    int playerCount = 0;
    int soloPlayer = 0;
};

// The bonus rules, without side effects.
StageBonus computeStageBonus(const StageBonusInput& in);

class StageResultTask : public Task {
public:
    // The clear form takes the numbers from the play task and the game
    // state, adds the bonuses to the scores and starts the music fade.
    explicit StageResultTask(bool clear);
    ~StageResultTask() override;

    bool update() override;
    void draw() override;
    bool close() override;

    // One line with every number the screen shows (the headless runner
    // prints it).
    std::string summary() const;
    // The stage's outcome for scripts that play stages in bulk: its script,
    // clear or defeat, frames played, counted enemies left, characters lost
    // and characters out (exited or carried out).
    std::string endLine() const;

    int isClear = 0;
    int stayFriendsBonus = 0;
    int gainedBonus = 0;
    int timeBonus = 0;
    bool done = false;
    int winner = -1;
    int frames = 0;
    int bonus[2] = {};
    double share[2] = {};
    int playerCount = 0;
    int soloPlayer = 0;
};

constexpr int kStageResultFrames = 600;
// FireA ends the screen only after this many frames.
constexpr int kStageResultMinFrames = 180;

// The play task's end sequence makes the result through this.
Task* makeStageResultTask(bool cleared);
