// Building and tearing down a stage, its end rules and its hand-over to
// the scene flow.

#include "play/PlayTestSupport.h"

#include "play/SpellCardBanner.h"
#include "shell/FrameState.h"
#include "shell/SceneFlow.h"
#include "shell/TaskList.h"
#include "support/FakeTank.h"
#include "world/ActorTable.h"

#include <gtest/gtest.h>

namespace {

using PlayTaskTest = PlayTest;

TEST_F(PlayTaskTest, StartEventThenFlushPutsEverythingInItsList)
{
    // The checks below read Lua globals of the fixture with `number` and `text`, so they need the
    // stage's script host to be still alive.
    PlayTask& stage = startStage("start_flush.lua");
    EXPECT_EQ(playTask, &stage);
    EXPECT_TRUE(stage.spawnQueue.empty());
    EXPECT_EQ(text("starts"), "eb eb en en pb pb ef el pl rel child ");
    // `tSelf` answers -1 when `currentActor` is null, so this records what the start event saw,
    // not an actor's id.
    EXPECT_EQ(number("selfAtStart"), -1) << "stage events run with no current actor";
    EXPECT_EQ(number("childSide"), 0) << "actors made during the flush are on the enemy side";
    // `tSpawn` makes the actor before it queues it, so the actor takes its table slot and id then,
    // not at the flush.
    EXPECT_EQ(number("queuedAfterStart"), 7) << "queued actors have their ids at once";
    // The sizes below add up to eight, one more than the seven live after the start event, which
    // leaves room for the child made during the flush itself.
    EXPECT_EQ(stage.enemyBullets.size(), 2u);
    EXPECT_EQ(stage.enemies.size(), 1u);
    EXPECT_EQ(stage.playerBullets.size(), 1u);
    EXPECT_EQ(stage.effects.size(), 2u);
    EXPECT_EQ(stage.enemyLasers.size(), 1u);
    EXPECT_EQ(stage.playerLasers.size(), 1u);
    // Index 1 relies on the list keeping the order in which bullets were queued. A release takes
    // only the script away; the bullet stays in its list.
    EXPECT_FALSE(stage.enemyBullets[1]->hasEvents()) << "the released bullet lost its script";
    EXPECT_EQ(stage.globalTimer, 600);
    EXPECT_EQ(stage.enemyCount, 0);
    EXPECT_EQ(stage.background, -1);
    for (int id : stage.playerIds) EXPECT_EQ(id, -1);
    EXPECT_EQ(stage.caption1, "ROUND 1");
    EXPECT_EQ(stage.caption2, "STAGE 1");
    EXPECT_FALSE(stage.cleared || stage.defeated) << "four characters are waiting";
    EXPECT_EQ(stage.waitingCount, 4);
}

// All of this state is set before `startStage` because the constructor of the play task does the
// resetting and the paying. With one active player the whole bonus of 1000 lands on
// `players[0].score`.
TEST_F(PlayTaskTest, StartResetsContributionAndPaysARunningSpellCard)
{
    gameState.players[0].contribution = 3.5;
    gameState.players[1].contribution = 1.0;
    gameState.activePlayers = 1;
    SpellCardBanner banner({0, 0}, {0, 0}, {0, 0}, {0, 0});
    banner.active = 1;
    banner.bonus = 1000;
    enemyBanner = &banner;
    startStage();
    EXPECT_EQ(gameState.players[0].contribution, 0.0);
    EXPECT_EQ(gameState.players[1].contribution, 0.0);
    EXPECT_EQ(banner.active, 0);
    EXPECT_EQ(gameState.players[0].score, 1000);
}

// Three actors come from the fixture and one is queued by hand, which makes the four counted
// before the teardown. The vanish event reports through `notes`, a C++ global, because the script
// host is gone by the time the result is read and `number` would have no task to ask.
TEST_F(PlayTaskTest, DestructionOrder)
{
    PlayTask& stage = startStage("teardown.lua");
    // No `update` follows, so this actor is still in the spawn queue when the task is destroyed.
    stage.enqueue(std::make_unique<Actor>(0.0, 0.0, 0), ListEnemies); // never flushed
    EXPECT_EQ(liveActorCount(), 4);
    task.reset();
    EXPECT_EQ(playTask, nullptr);
    EXPECT_EQ(liveActorCount(), 0) << "queued and late actors go too";
    // stage_OnVanish ran after the lists were emptied (only the queued
    // actor was left) and could still queue one more.
    EXPECT_EQ(notes, (std::vector<double>{1}));
}

// One row of the end rules: the state of all eight characters, the tanks in the field and the
// verdict expected. The states are raw numbers; the row notes tie 1 to waiting, 3 to got out, 4 to
// lost and 5 to rescued.
struct EndCase {
    int states[8];
    int playersInPlay;
    bool defeated;
    bool cleared;
};

// The rows pin down one rule. Nothing is decided while a state is 1 or a tank is in play; after
// that a single 3 or 5 means cleared, and otherwise the stage is defeated. So {3, 3, 1, 3} stays
// open because of its one 1, while {4, 3, 4, 4} is cleared because of its one 3.
TEST_F(PlayTaskTest, CheckStageEndTable)
{
    const EndCase cases[] = {
        {{1, 1, 1, 1, 0, 0, 0, 0}, 0, false, false}, // characters left to send in
        {{0, 0, 0, 0, 0, 0, 0, 0}, 1, false, false}, // a tank is still out there
        {{4, 4, 4, 4, 0, 0, 0, 0}, 0, true, false},  // everyone lost
        {{4, 3, 4, 4, 0, 0, 0, 0}, 0, false, true},  // one got out
        {{4, 4, 5, 0, 0, 0, 0, 0}, 0, false, true},  // a rescued captive counts
        {{2, 4, 4, 4, 0, 0, 0, 0}, 0, true, false},  // state 2 without a tank is not waiting
        {{3, 3, 1, 3, 0, 0, 0, 0}, 0, false, false},
    };
    PlayTask& stage = startStage();
    for (const EndCase& c : cases) {
        std::copy(std::begin(c.states), std::end(c.states), gameState.characterState);
        stage.playersInPlay = c.playersInPlay;
        // The rows share one stage, so the verdict of the row before must be wiped or it would be
        // read as this row's.
        stage.defeated = stage.cleared = 0;
        stage.checkStageEnd();
        EXPECT_EQ(stage.defeated != 0, c.defeated) << c.states[0] << c.states[1] << c.states[2] << c.states[3];
        EXPECT_EQ(stage.cleared != 0, c.cleared) << c.states[0] << c.states[1] << c.states[2] << c.states[3];
    }
}

// With the clock already at zero, the first update takes the tank in play and turns waiting
// characters 0 to 2 into lost ones. Character 3 keeps its exited state, and that alone makes the
// result cleared instead of defeated.
TEST_F(PlayTaskTest, ANeverSetTimerEndsTheStageInItsFirstFrame)
{
    PlayTask& stage = startStage();
    FakeTank tank(100, 100, 0, 0, 2.0);
    tank.enter();
    // Must be set before the update: with nobody out, the same time over ends in defeat, as the
    // next test shows.
    gameState.characterState[3] = CharExited;
    EXPECT_FALSE(stage.update());
    EXPECT_EQ(tank.lost, 1) << "the tank was lost to the clock";
    EXPECT_EQ(stage.tanks[0], nullptr);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(gameState.characterState[c], CharLost) << c;
    EXPECT_EQ(gameState.characterState[3], CharExited);
    EXPECT_TRUE(stage.cleared) << "someone had already got out";
    EXPECT_FALSE(stage.defeated);
    EXPECT_EQ(stage.endFrames, 1);
}

// Traced: a paused update leaves 3, three running ones bring it to 0, and only the fifth update
// finds the clock empty at its start and ends the stage.
TEST_F(PlayTaskTest, TimerCountsDownOnlyWhileRunningAndNotPaused)
{
    PlayTask& stage = startStage();
    stage.globalTimer = 3;
    stage.paused = 1;
    stage.update();
    EXPECT_EQ(stage.globalTimer, 3);
    stage.paused = 0;
    stage.update();
    stage.update();
    stage.update();
    EXPECT_EQ(stage.globalTimer, 0);
    EXPECT_FALSE(stage.defeated) << "time over is seen at the start of the next frame";
    stage.update();
    EXPECT_TRUE(stage.defeated);
    EXPECT_EQ(stage.endFrames, 1);
}

TEST_F(PlayTaskTest, PausedStageMovesNothingButStillDraws)
{
    PlayTask& stage = startStage();
    stage.globalTimer = 100;
    // Angle 90 points down the screen, so speed 2 adds 2 to y in each running frame and leaves x
    // alone.
    Actor& bullet = add<Actor>(stage.enemyBullets, 50.0, 50.0, 90.0, 2.0, 0);
    stage.paused = 1;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(stage.update());
    EXPECT_EQ(bullet.y, 50.0);
    EXPECT_EQ(stage.globalTimer, 100);
    stage.draw();
    stage.paused = 0;
    stage.update();
    // Exactly one step from 50: neither the five paused updates nor the `draw` call moved the
    // bullet.
    EXPECT_EQ(bullet.y, 52.0);
}

TEST_F(PlayTaskTest, LostStageClosesAfterTheFadeAndRequestsGameOver)
{
    PlayTask& stage = startStage();
    // With no character waiting and no tank in play, the end check can give its verdict in the
    // first update.
    for (int& s : gameState.characterState) s = s == CharWaiting ? CharLost : s;
    int frames = 0;
    // The cap of 1000 turns a stage that never closes into a failed count instead of an endless
    // test.
    while (stage.alive && frames < 1000) {
        EXPECT_FALSE(stage.update());
        ++frames;
    }
    // No result factory is installed here, so the stage counts the end frames itself and then
    // closes.
    EXPECT_EQ(frames, kEndFramesWithoutResult);
    EXPECT_TRUE(stage.defeated);
    EXPECT_TRUE(stage.update()) << "the next update hands over and finishes";
    EXPECT_EQ(pendingScene, 0) << "game over goes to the result screen, not to another stage";
}

TEST_F(PlayTaskTest, ClearedStageHandsOverToTheNextOne)
{
    // Two entries, so that stage 0 has a successor. The same fixture serves for both because only
    // the index and the requested scene are checked.
    gameState.stageList = {playFixture("quiet.lua"), playFixture("quiet.lua")};
    PlayTask& stage = startStage();
    stage.globalTimer = 100;
    FakeTank tank(100, 100, 0, 2, 2.0);
    tank.enter();
    stage.cleared = 1; // the last counted enemy died
    stage.update();
    EXPECT_EQ(stage.globalTimer, 100) << "the clock stops at the end";
    EXPECT_EQ(stage.endFrames, 1);
    // Closing by hand skips the wait for the end frames; the next update does the hand-over and
    // returns true, which means finished.
    stage.close();
    EXPECT_TRUE(stage.update());
    EXPECT_EQ(gameState.stageIndex, 1);
    EXPECT_EQ(pendingScene, SceneStageStart);
    EXPECT_EQ(gameState.characterState[2], CharWaiting) << "in play becomes available again";
    EXPECT_EQ(gameState.players[0].status, 1);
}

// The factory lambda captures nothing, so it leaves what it was given and what it made in these
// globals.
Task* lastResult = nullptr;
int resultsMade = 0;
bool resultCleared = false;

// Its `update` returns false, so it never reports itself finished and stays in the task list until
// that list is destroyed.
class FakeResult : public Task {
public:
    bool update() override { return false; }
    void draw() override {}
};

TEST_F(PlayTaskTest, AResultTaskTakesOverTheEnd)
{
    // The stage gets a plain pointer from `new`. The result ends up in `taskList`, which
    // `TearDown` empties after it has destroyed the play task.
    setStageResultFactory([](bool cleared) -> Task* {
        ++resultsMade;
        resultCleared = cleared;
        return lastResult = new FakeResult;
    });
    PlayTask& stage = startStage();
    // Exited, not lost, so that the factory is called with true.
    for (int& s : gameState.characterState) s = s == CharWaiting ? CharExited : s;
    // Runs 20 frames past the point where a stage without a result task closes, so that a second
    // result or a timed close would show.
    for (int i = 0; i < kEndFramesWithoutResult + 20; ++i) stage.update();
    // The factory is global; taking it out before the checks keeps it from later tests, whatever
    // the checks say.
    setStageResultFactory(nullptr);
    EXPECT_EQ(resultsMade, 1);
    EXPECT_TRUE(resultCleared);
    EXPECT_EQ(stage.resultTask, lastResult);
    EXPECT_TRUE(taskList.contains(lastResult));
    EXPECT_TRUE(stage.alive) << "the result task closes the stage, not a timer";
}

TEST_F(PlayTaskTest, ClearedStageMeltsEnemyFire)
{
    PlayTask& stage = startStage();
    // Gives the clock time to run; at zero the first update would already end the stage and the
    // fire would not be seen in its lists.
    stage.globalTimer = 100;
    stage.enqueue(std::make_unique<Actor>(10.0, 10.0, 0), ListEnemyBullets);
    stage.enqueue(std::make_unique<Actor>(10.0, 10.0, 0), ListEnemyLasers);
    // Flushes the queue. The fire must be in the lists before `cleared` is set, or the next update
    // would prove nothing.
    stage.update();
    ASSERT_EQ(stage.enemyBullets.size(), 1u);
    stage.cleared = 1;
    stage.update();
    EXPECT_TRUE(stage.enemyBullets.empty());
    EXPECT_TRUE(stage.enemyLasers.empty());
}

// The call only marks bullets and lasers as vanishing. No update runs here, so the actors are
// still in their lists and the references stay valid.
TEST_F(PlayTaskTest, FirstTankClearsEnemyFire)
{
    PlayTask& stage = startStage();
    Actor& bullet = add<Actor>(stage.enemyBullets, 10.0, 10.0, 0);
    Actor& laser = add<Actor>(stage.enemyLasers, 10.0, 10.0, 0);
    Actor& enemy = add<Actor>(stage.enemies, 10.0, 10.0, 0);
    stage.onFirstTankEnters();
    EXPECT_TRUE(bullet.vanishing);
    EXPECT_TRUE(laser.vanishing);
    EXPECT_FALSE(enemy.vanishing);
}

// `enqueue` takes ownership before it looks at the code, so a refused actor must be destroyed and
// not leaked; the live count of 0 shows that. A null actor is refused even with a good list code.
TEST_F(PlayTaskTest, BadListCodesAreRefused)
{
    PlayTask& stage = startStage();
    for (int code : {-1, 6, 1 << 30}) stage.enqueue(std::make_unique<Actor>(0.0, 0.0, 0), code);
    stage.enqueue(nullptr, ListEnemies);
    EXPECT_TRUE(stage.spawnQueue.empty());
    EXPECT_EQ(liveActorCount(), 0);
    EXPECT_EQ(stage.listFor(7), nullptr);
}

// The constructor throws, so `task` is never assigned and `playTask` must not be left pointing at
// the half-made stage. The text check after the loop reads the first trapped report, so the
// missing file has to come first in the list.
TEST_F(PlayTaskTest, MissingOrBrokenScriptsAreFatalAndLeaveNoStage)
{
    for (const char* name : {"nothere.lua", "syntax_error.lua"}) {
        EXPECT_THROW(startStage(name), FatalEnd) << name;
        EXPECT_EQ(playTask, nullptr) << name;
    }
    EXPECT_NE(trap.first.text.find("nothere.lua が見つかりませんでした"), std::string::npos) << trap.first.text;
}

} // namespace
