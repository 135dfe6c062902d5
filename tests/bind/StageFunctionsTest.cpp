// The stage counters, timer and layout functions as scripts call them.

#include "play/PlayTestSupport.h"

#include "bind/FunctionSets.h"
#include "world/Sprite.h"

#include <gtest/gtest.h>

namespace {

using StageFunctionsTest = PlayTest;

// setGlobalTimer multiplies its argument by 60 (90 is stored as 5400), while setGlobalTimerF
// stores the count as given. getGlobalTimer returns the stored count, so its result can go back
// through setGlobalTimerF but not through setGlobalTimer.
TEST_F(StageFunctionsTest, CountersAndTimer)
{
    PlayTask& stage = startStage();
    ASSERT_EQ(lua("setGlobalTimer(90); a = getGlobalTimer(); setGlobalTimerF(5400); b = getGlobalTimer()"), "");
    EXPECT_EQ(number("a"), 5400);
    EXPECT_EQ(number("b"), 5400);
    // Fractions are cut off, not rounded: 12.9 gives 12 and 200.5 gives 200.
    ASSERT_EQ(lua("setEnemyCount(12.9); setBackGround(7); setExitMarker(100, 200.5)"), "");
    EXPECT_EQ(stage.enemyCount, 12);
    EXPECT_EQ(stage.background, 7);
    EXPECT_EQ(stage.exitMarker->x, 100);
    EXPECT_EQ(stage.exitMarker->y, 200);
    stage.playersInPlay = 2;
    ASSERT_EQ(lua("n = getPlayerCountInPlay()"), "");
    EXPECT_EQ(number("n"), 2);
    // Any number is taken; out-of-range ones wrap like the machine's ints.
    EXPECT_EQ(lua("setGlobalTimer(0/0); setGlobalTimer(1e300); setGlobalTimer(-1e300); setGlobalTimerF(1/0)"), "");
    // The numeric string '5' is refused, although Lua's own arithmetic would convert it.
    EXPECT_EQ(lua("setGlobalTimer('5')"), "bad argument #1 to `setGlobalTimer' (bad argument)");
}

TEST_F(StageFunctionsTest, StartPointsAreIndexedSafely)
{
    PlayTask& stage = startStage();
    ASSERT_EQ(lua("setStartPoint(1, 150, 400)"), "");
    EXPECT_EQ(stage.startPoints[1].x, 150);
    EXPECT_EQ(stage.startPoints[1].y, 400);
    // Only slots 0 and 1 exist. NaN has no integer value, so it must fail the range check too and
    // not land in some slot.
    for (const char* bad : {"setStartPoint(2, 0, 0)", "setStartPoint(-1, 0, 0)", "setStartPoint(0/0, 0, 0)"})
        EXPECT_EQ(lua(bad), "bad argument #1 to `setStartPoint' (player slot out of range)") << bad;
}

TEST_F(StageFunctionsTest, MapRectangles)
{
    PlayTask& stage = startStage();
    // The height is kept as a signed byte: 200 becomes 200 - 256 = -56, and 261 becomes 261 - 256
    // = 5.
    ASSERT_EQ(lua("createObstacle(380, 470, 10, 20, 1); setMapHeight(10, 10, 2, 2, 200); setMapHeight(11, 11, 1, 1, 261)"), "");
    EXPECT_EQ(stage.map->flagsAt(380, 470), 1);
    EXPECT_EQ(stage.map->flagsAt(383, 479), 1);
    EXPECT_EQ(stage.map->flagsAt(379, 470), 0);
    EXPECT_EQ(stage.map->heightAt(10, 10), 0) << "200 is -56, lower than the ground";
    EXPECT_EQ(stage.map->heightAt(11, 11), 5) << "the low byte of 261";
    // createObstacle takes exactly five arguments, so both four and six are refused.
    EXPECT_EQ(lua("createObstacle(1, 2, 3, 4)"), "invalid function call @ createObstacle");
    EXPECT_EQ(lua("createObstacle(1, 2, 3, 4, 5, 6)"), "invalid function call @ createObstacle");
    EXPECT_EQ(lua("setMapHeight(1, 2, 3, 4, 'x')"), "invalid function call @ setMapHeight");
    // Only the absence of an error is checked here, not what ends up in the map.
    EXPECT_EQ(lua("createObstacle(0/0, 1e300, -1e300, 1/0, 1)"), "");
}

// Without a stage the setters do nothing and the getters return 0, and none of them raises an
// error.
TEST_F(StageFunctionsTest, WithoutAStageNothingHappens)
{
    ScriptHost* host = createScriptHost(StageApi);
    EXPECT_EQ(runLua(*host, "setGlobalTimer(5); t = getGlobalTimer(); setEnemyCount(3); createObstacle(0, 0, 5, 5, 1);"
                            "setMapHeight(0, 0, 1, 1, 1); setStartPoint(0, 1, 1); setExitMarker(1, 1);"
                            "setBackGround(1); n = getPlayerCountInPlay()"),
        "");
    EXPECT_EQ(luaNumber(*host, "t"), 0);
    EXPECT_EQ(luaNumber(*host, "n"), 0);
    destroyScriptHost(host);
}

} // namespace
