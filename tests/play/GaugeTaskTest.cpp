// The boss life and time gauge: the timer, its warning ticks, the digits
// it shows and the life bar.

#include "play/GaugeTask.h"

#include "EntryFakeStage.h"
#include "play/StageTasks.h"
#include "shell/Draw.h"
#include "support/Pixels.h"
#include "world/Actor.h"
#include "world/ActorTable.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(GaugeTask, StartsHiddenAndRegistersItself)
{
    auto gauge = std::make_unique<GaugeTask>();
    EXPECT_EQ(gauge->alive, 0);
    EXPECT_EQ(gauge->gaugeActorId, -1);
    EXPECT_EQ(gauge->timeLeft, 0);
    EXPECT_EQ(currentGauge(), gauge.get());
    // Destroying the gauge must clear the global pointer too, or currentGauge() would hand out a
    // dead object.
    gauge.reset();
    EXPECT_EQ(gaugeTask, nullptr);
    EXPECT_EQ(currentGauge(), nullptr);
}

TEST(GaugeTask, TimerRunsOnlyWhenShownUnpausedAndPlayed)
{
    EntryFakeStage stage;
    GaugeTask gauge;
    gauge.timeLeft = 100;
    // The stage now allows the timer to run, so the hidden gauge is the one thing left to hold it
    // at 100.
    stage.inPlay = 1;
    gauge.update();
    EXPECT_EQ(gauge.timeLeft, 100) << "hidden";
    gauge.alive = 1;
    gauge.update();
    EXPECT_EQ(gauge.timeLeft, 99);
    stage.inPlay = 0;
    gauge.update();
    EXPECT_EQ(gauge.timeLeft, 99) << "no tank in the field";
    stage.inPlay = 2;
    stage.isPaused = true;
    gauge.update();
    EXPECT_EQ(gauge.timeLeft, 99) << "a talk event";
    stage.isPaused = false;
    gauge.timeLeft = 0;
    gauge.update();
    EXPECT_EQ(gauge.timeLeft, 0) << "never below 0";

    gauge.timeLeft = 50;
    // Closing stops the timer at the value it had: the update that follows returns true and takes
    // nothing off the 50.
    gauge.close();
    EXPECT_TRUE(gauge.update());
    EXPECT_EQ(gauge.timerStopped, 1);
    EXPECT_EQ(gauge.timeLeft, 50);
}

TEST(GaugeTask, WarningTicks)
{
    EntryFakeStage stage;
    GaugeTask gauge;
    gauge.alive = 1;
    stage.inPlay = 1;
    gauge.timeLeft = 1900;
    std::vector<int> ticks;
    // The loop normally ends through the break, after one more update at 0; the 2000 is just a
    // bound in case the timer sticks. The sound flag has to be cleared after each update, or one
    // tick would be counted again in the frames after it.
    for (int i = 0; i < 2000; ++i) {
        const int before = gauge.timeLeft;
        gauge.update();
        if (soundPlayedThisFrame[54]) ticks.push_back(gauge.timeLeft);
        clearSoundFrameFlags();
        if (before == 0) break;
    }
    // The values are read after the countdown and are all whole seconds: 31, 21 and 11 s, then
    // each second from 10 down to 1. Zero itself makes no tick, although the loop updates there as
    // well.
    EXPECT_EQ(ticks, (std::vector<int>{1860, 1260, 660, 600, 540, 480, 420, 360, 300, 240, 180, 120, 60}));

    // With nobody in the field the timer stands, and the tick repeats while it stands on one.
    stage.inPlay = 0;
    gauge.timeLeft = 600;
    gauge.update();
    EXPECT_EQ(soundPlayedThisFrame[54], 1);
    clearSoundFrameFlags();
    gauge.timerStopped = 1;
    gauge.update();
    EXPECT_EQ(soundPlayedThisFrame[54], 0) << "a stopped timer is silent";
}

TEST(GaugeTask, SecondsShownAndTheirRow)
{
    // Seconds are frames / 60 rounded down and capped at 99, so 3599 gives 59 and 599999 still
    // gives 99. Row 2 is used at 30, at 20 and from 10 down; the other values, 60 included, use
    // row 7. The pairs such as 1800 and 1799 sit on both sides of a change.
    struct Case {
        int frames, seconds, row;
    } cases[] = {
        {3600, 60, 7},
        {3599, 59, 7},
        {6000, 99, 7},
        {5999, 99, 7},
        {599999, 99, 7},
        {1860, 31, 7},
        {1800, 30, 2},
        {1799, 29, 7},
        {1200, 20, 2},
        {1260, 21, 7},
        {719, 11, 7},
        {660, 11, 7},
        {659, 10, 2},
        {60, 1, 2},
        {59, 0, 2},
        {0, 0, 2},
    };
    GaugeTask gauge;
    for (const Case& c : cases) {
        gauge.timeLeft = c.frames;
        EXPECT_EQ(gauge.shownSeconds(), c.seconds) << c.frames;
        EXPECT_EQ(gauge.secondsRow(), c.row) << c.frames;
    }
}

TEST(GaugeTask, LifeBarFollowsTheActor)
{
    clearActorTable();
    GaugeTask gauge;
    EXPECT_EQ(gauge.lifeBarWidth(), -1) << "no actor";
    auto boss = std::make_unique<Actor>(100.0, 100.0, 0);
    boss->life = 300;
    // The gauge keeps the actor's id, not a pointer, so it can find out that the actor has gone.
    gauge.gaugeActorId = boss->id;
    gauge.gaugeLife = 300;
    EXPECT_EQ(gauge.lifeBarWidth(), 256);
    // 256 * 100 / 300 is 85.3, which must be cut to 85.
    boss->life = 100;
    EXPECT_EQ(gauge.lifeBarWidth(), 85) << "a third, truncated";
    boss->life = 0;
    EXPECT_EQ(gauge.lifeBarWidth(), -1) << "no bar at life 0";
    boss->life = 10;
    // The boss has life again, so the zero gaugeLife alone decides the width here.
    gauge.gaugeLife = 0;
    EXPECT_EQ(gauge.lifeBarWidth(), 640) << "a bar of no life stays on the screen";
    gauge.gaugeLife = 300;
    boss.reset();
    EXPECT_EQ(gauge.lifeBarWidth(), -1) << "the actor is gone";
    clearActorTable();
}

TEST(GaugeTask, DrawnDigitsAndBar)
{
    EntryFakeStage stage;
    Pixels px;
    ASSERT_TRUE(px.started);
    clearActorTable();
    // Each digit image gets a colour that names it: red is 10 + 20 * digit and blue is 30 * row.
    // One pixel then tells both which digit was drawn and from which row, for example 70, 0, 60
    // for a 3 in row 2.
    for (int r = 0; r < 8; ++r)
        for (int d = 0; d < 10; ++d)
            scoreDigits[10 * r + d] = px.solid(16, 16, {static_cast<uint8_t>(10 + 20 * d), 0, static_cast<uint8_t>(30 * r)});
    auto boss = std::make_unique<Actor>(100.0, 100.0, 0);
    boss->life = 50;
    GaugeTask gauge;
    gauge.gaugeActorId = boss->id;
    gauge.gaugeLife = 100;
    gauge.gaugeBarsLeft = 2;
    gauge.timeLeft = 1800; // 30 s: row 2

    gauge.draw();
    EXPECT_EQ(px.at(100, 15), (PixelRgb{0, 0, 0})) << "hidden";

    gauge.alive = 1;
    gauge.draw();
    EXPECT_EQ(px.at(8 + 8, 8 + 8), (PixelRgb{50, 0, 60})) << "bars left: 2 in row 2 ending at 24";
    EXPECT_EQ(px.at(368 + 8, 8 + 8), (PixelRgb{10, 0, 60})) << "0 of 30 s";
    EXPECT_EQ(px.at(352 + 8, 8 + 8), (PixelRgb{70, 0, 60})) << "3 of 30 s";
    EXPECT_EQ(px.at(64, 13), (PixelRgb{255, 255, 255})) << "life bar starts at 64";
    // Life 50 of 100 fills 128 pixels, from 64 to 191, so 191 is the last white column and 192 the
    // first red one.
    EXPECT_EQ(px.at(64 + 127, 18), (PixelRgb{255, 255, 255})) << "half of 256";
    EXPECT_EQ(px.at(64 + 128, 18), (PixelRgb{255, 0, 0})) << "the rest red";
    EXPECT_EQ(px.at(319, 15), (PixelRgb{255, 0, 0}));
    EXPECT_EQ(px.at(320, 15), (PixelRgb{0, 0, 0})) << "the bar ends at 320";
    EXPECT_EQ(px.at(100, 19), (PixelRgb{0, 0, 0})) << "six pixels high";

    px.clear();
    gauge.timeLeft = 1799; // 29 s: row 7
    gauge.draw();
    // The 9 of 29 in row 7: red 10 + 20 * 9 = 190, blue 30 * 7 = 210.
    EXPECT_EQ(px.at(368 + 8, 8 + 8), (PixelRgb{190, 0, 210}));

    boss.reset();
    // The digit table is global while px ends with this test, so the images must not stay in it
    // for later tests.
    for (int& d : scoreDigits) d = -1;
    clearActorTable();
}

} // namespace
