#pragma once
// Shared set-up of the stage play tests: a stage host with the engine's
// functions plus a few test ones, a tank stand-in and an enemy that
// records what hit it.

#include "play/GameState.h"
#include "play/PlayTask.h"
#include "script/ScriptTestSupport.h"
#include "support/GameGlobals.h"
#include "world/FieldTank.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

struct FunctionSet;

// StageApi plus: tSpawn(code, x, y, radius[, prefix]) -> id queues a base
// actor (scripted in the stage host when a prefix is given);
// tSet(id, field, value) changes a field ("x", "y", "vx", "vy", "z",
// "intangible", "immortal", "vanish"); tRelease() releases the current actor;
// tSelf() -> current actor id or -1; tSide() -> 1 on the player side, 0 on the enemy side;
// tLive() -> live actors in the table; tNote(n) appends n to `notes`.
const FunctionSet& playTestFunctions();
extern std::vector<double> notes;

std::string playFixture(const char* name);

// A base actor that records the ids of what hit it.
class RecordingActor : public Actor {
public:
    RecordingActor(double x, double y, double radius, int kind);
    void hit(Actor& other) override { hitBy.push_back(other.id); }
    std::vector<int> hitBy;
};

// On top of the shared reset: default settings and a new game (one player,
// characters 0..3 waiting); traps fatal ends; destroys the play task.
class PlayTest : public GameGlobalsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A play task of the fixture stage `name`, with the test functions.
    PlayTask& startStage(const char* name = "quiet.lua");
    // Add an actor straight to a list (skipping the queue).
    template <typename T, typename... Args>
    T& add(ActorList& list, Args&&... args)
    {
        auto actor = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *actor;
        list.push_back(std::move(actor));
        return ref;
    }
    // Run Lua in the stage host; returns the error text or "".
    std::string lua(const char* source);
    double number(const char* global);
    std::string text(const char* global);

    FatalTrap trap;
    std::unique_ptr<PlayTask> task;
};
