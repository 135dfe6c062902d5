// The script functions of the stage timer and the boss life gauge.

#include "play/GaugeTask.h"

#include "bind/FunctionSets.h"
#include "play/StageTasks.h"
#include "script/ScriptTestSupport.h"
#include "world/Actor.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Calls the stage timer and life gauge functions from Lua and reads their effect off a GaugeTask
// made on the test's stack. With no gauge made, currentGauge() is null and the functions do
// nothing. setLifeGauge shows the actor in currentActor, while resetLifeGauge refills from the
// actor already shown, whoever calls it.
class GaugeFunctions : public ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        destroyScriptHost(host);
        host = createScriptHost(StageApi);
    }
};

TEST_F(GaugeFunctions, WithoutAGaugeNothingHappens)
{
    ASSERT_EQ(currentGauge(), nullptr);
    run("setTimer(90) t = getTimer() hideLifeGauge() resetLifeGauge()");
    EXPECT_EQ(luaNumber(*host, "t"), 0.0);
    auto boss = std::make_unique<Actor>(0, 0, 0);
    currentActor = boss.get();
    run("setLifeGauge(2)");
}

TEST_F(GaugeFunctions, TimerInFrames)
{
    GaugeTask gauge;
    // setTimer takes seconds and getTimer gives frames, 60 to the second: 90 * 60 = 5400.
    run("setTimer(90) t = getTimer()");
    EXPECT_EQ(luaNumber(*host, "t"), 5400.0) << "frames, not seconds";
    // The seconds are truncated before they become frames: -2.7 gives -2, then -120. Multiplying
    // first would give -162.
    run("setTimer(-2.7) t = getTimer()");
    EXPECT_EQ(luaNumber(*host, "t"), -120.0) << "truncated toward zero";
    EXPECT_EQ(runLua(*host, "setTimer('soon')"), "bad argument #1 to `setTimer' (bad argument)");
}

TEST_F(GaugeFunctions, LifeGaugeBarsAndHiding)
{
    GaugeTask gauge;
    // Set beforehand, so that the check below shows setLifeGauge starting the timer again.
    gauge.timerStopped = 1;
    auto boss = std::make_unique<Actor>(0, 0, 0);
    auto other = std::make_unique<Actor>(0, 0, 0);
    boss->life = 500;
    other->life = 7;
    currentActor = boss.get();
    // The bar being drawn is not counted among those left, so 3 bars leave 2, and 0 at the end of
    // the test leaves -1.
    run("setLifeGauge(3)");
    EXPECT_EQ(gauge.alive, 1);
    EXPECT_EQ(gauge.gaugeActorId, boss->id);
    EXPECT_EQ(gauge.gaugeLife, 500.0);
    EXPECT_EQ(gauge.gaugeBarsLeft, 2);
    EXPECT_EQ(gauge.timerStopped, 0);
    EXPECT_EQ(gauge.lifeBarWidth(), 256) << "full after setLifeGauge";

    boss->life = 200;
    currentActor = other.get(); // the shown actor is refilled, not the caller
    run("resetLifeGauge()");
    EXPECT_EQ(gauge.gaugeLife, 200.0);
    EXPECT_EQ(gauge.gaugeBarsLeft, 1);
    run("resetLifeGauge() resetLifeGauge()");
    EXPECT_EQ(gauge.gaugeBarsLeft, 0) << "never below 0";

    run("hideLifeGauge()");
    EXPECT_EQ(gauge.alive, 0);
    EXPECT_EQ(gauge.gaugeActorId, -1);
    gauge.gaugeBarsLeft = 4;
    run("resetLifeGauge()");
    EXPECT_EQ(gauge.gaugeBarsLeft, 4) << "no actor shown: nothing to refill";
    EXPECT_EQ(gauge.gaugeLife, 200.0);

    currentActor = nullptr;
    EXPECT_EQ(runLua(*host, "setLifeGauge(1)"), "specified actor isn't alive. @ setLifeGauge");
    currentActor = boss.get();
    run("setLifeGauge(0)");
    EXPECT_EQ(gauge.gaugeBarsLeft, -1) << "no further bar; drawn as 0";
}

} // namespace
