// A script stuck in one call ends the game with the usual report.

#include "platform/Kit.h"
#include "script/ScriptEvents.h"
#include "script/ScriptTestSupport.h"
#include "script/ScriptWatchdog.h"
#include "world/Actor.h"

#include <gtest/gtest.h>

TEST(WatchdogDeathTest, EndlessLoopIsReportedAndExitsNonZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto stuck = [] {
        PlatformSetHeadless(true);
        setScriptWatchdogBudget(300);
        clearActorTable();
        ScriptHost* host = createTestHost();
        runLua(*host, "function spin_OnStep() local i = 0 while true do i = i + 1 end end");
        Actor a(0, 0, 0, 0, 0, host, "spin");
        a.update(true);
    };
    EXPECT_EXIT(stuck(), ::testing::ExitedWithCode(1), "LuaQTR ERROR at spin_OnStep:\nscript timed out");
}

// The budget is the script thread's processor time; plain time ends only a
// call that waits far longer, so a loaded machine does not end sound scripts.
TEST(Watchdog, ProcessorTimeSpendsTheBudgetAndPlainTimeOnlyAFarLongerWait)
{
    struct Case {
        int64_t cpu, wall;
        int budget;
        bool over;
    } cases[] = {
        {100, 100, 300, false},
        {300, 310, 300, true},
        {120, 1700, 300, false},             // a loaded machine: little running, much waiting
        {0, 300 * kWallBudgetFactor, 300, true}, // waiting without running
        {5000, 5000, 0, false},              // switched off
    };
    for (const Case& c : cases)
        EXPECT_EQ(scriptCallOverBudget(c.cpu, c.wall, c.budget), c.over) << c.cpu << " " << c.wall << " " << c.budget;
}

TEST(Watchdog, QuickCallsAreNotDisturbed)
{
    const int saved = scriptWatchdogBudget();
    // A budget a loaded machine cannot exhaust with these calls.
    setScriptWatchdogBudget(3000);
    ScriptHost* host = createTestHost();
    runLua(*host, "function quick() local s = 0 for i = 1, 1000 do s = s + i end return s end");
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(callScriptFunction(*host, "quick", nullptr, 0, false, nullptr).failed);
        EXPECT_EQ(scriptCallDepth(), 0);
    }
    destroyScriptHost(host);
    setScriptWatchdogBudget(saved);
}
