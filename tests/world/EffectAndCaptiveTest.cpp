// Effects' lifetimes and cells; captives being picked up and towed.

#include "support/GameGlobals.h"
#include "world/ActorTable.h"
#include "world/CaptiveActor.h"
#include "world/CursorActor.h"
#include "world/EffectActor.h"
#include "world/EffectDescriptor.h"
#include "world/WalkPattern.h"
#include "world/WorldTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

// Steps effects, captives and the cursor through their own life cycles. An effect copies its
// descriptor's phases into movers, adds one that makes it vanish, and shows its cells in turn. A
// captive waits, is picked up when a tank hits it, trails that tank, and waits again once
// released; marking it delivered ends it. The cursor just spins in place.
class WorldKindsTest : public GameGlobalsTest {};

TEST_F(WorldKindsTest, EffectEndsWhenItsVanishMoverActs)
{
    EffectDescriptor d;
    d.cellCount = 3;
    d.framesPerCell = 2;
    // More cells are filled than cellCount allows, so running past the third would show up as
    // image 703.
    for (int i = 0; i < 16; ++i) d.cells[i] = 700 + i;
    // A repeat of 1 makes this act in updates 1 and 2, each time undoing what the adding phase had
    // built up. The scale is 0.2 after both, and seven more additions up to update 9 give 0.9.
    d.phases[0] = Mover{0, 1, MoverSetScale, 0.1, 0.1};
    d.phases[1] = Mover{0, 32, MoverAddScale, 0.1, 0.1};
    d.phaseCount = 2;
    d.duration = 8;
    EffectActor e(d, 50, 60, 0, 0);
    EXPECT_EQ(e.kind, KindInternal);
    EXPECT_EQ(e.image, 700);
    ASSERT_EQ(e.movers.size(), 3u);
    EXPECT_EQ(e.movers[2].op, MoverVanish);
    std::vector<int> images;
    int updates = 0;
    // The step that reports the end is not counted, hence the + 1 below; images[k] belongs to
    // update k + 1.
    while (!e.step()) {
        images.push_back(e.image);
        ++updates;
        // Keeps a broken end condition from looping forever.
        ASSERT_LT(updates, 100);
    }
    // The Vanish mover acts on update duration + 1, and an actor marked by
    // its movers leaves at the end of that same update.
    EXPECT_EQ(updates + 1, d.duration + 1);
    EXPECT_EQ(images[0], 700);
    EXPECT_EQ(images[2], 701);
    EXPECT_EQ(images[4], 702);
    EXPECT_EQ(images.back(), 702) << "the last cell stays";
    EXPECT_DOUBLE_EQ(e.scaleX, 0.1 + 0.1 * 8) << "SetScale twice, then AddScale on every update";
}

TEST_F(WorldKindsTest, CaptivePickedUpAndTowedBehindTheCarrier)
{
    WalkPattern pattern;
    pattern.directionCount = 8;
    for (int i = 0; i < 32; ++i) pattern.cells[i] = 900 + i;
    CaptiveActor c(3, true, 100, 100, &pattern);
    EXPECT_EQ(c.angle, 90.0);
    // Each direction has four cells in a row, and with eight directions an angle of 90 selects row
    // 4.
    EXPECT_EQ(c.image, 900 + 4 * 4) << "facing down";
    EXPECT_EQ(c.state, CaptiveActor::Waiting);

    FakeTank tank(140, 100, 0);
    Actor notATank(0, 0, 0);
    // Contact with an actor that is not a tank must leave the captive waiting.
    c.hit(notATank);
    EXPECT_EQ(c.state, CaptiveActor::Waiting);
    c.hit(tank);
    EXPECT_EQ(c.state, CaptiveActor::Carried);
    EXPECT_EQ(c.carrier, &tank);
    EXPECT_TRUE(tank.carryingCaptive);

    tank.setAngle(0); // moving right: the captive settles 32 px to its left
    // The tank is never updated and stays at x = 140, so the captive has a fixed goal of 140 - 32
    // = 108 and enough updates to settle on it.
    for (int i = 0; i < 200; ++i) c.update(false);
    EXPECT_NEAR(c.x, 108.0, 1e-6);
    EXPECT_NEAR(c.y, 100.0, 1e-6);
    EXPECT_EQ(c.angle, 0.0);
    EXPECT_EQ(c.speed, 0.0);

    releaseCaptive(c);
    EXPECT_EQ(c.state, CaptiveActor::Waiting);
    EXPECT_EQ(c.carrier, nullptr);
    EXPECT_EQ(c.heading, 90.0);
    // Removal comes from the state alone, as the bounds test is switched off in this call.
    c.state = CaptiveActor::Delivered;
    EXPECT_TRUE(c.update(false));
}

TEST_F(WorldKindsTest, CursorSpinsAndNeverLeaves)
{
    CursorActor cursor(5, 8, 8, true);
    EXPECT_EQ(cursor.spinSpeed, 1.0);
    EXPECT_TRUE(cursor.shown);
    EXPECT_FALSE(cursor.step());
    EXPECT_FALSE(cursor.step());
    EXPECT_EQ(cursor.heading, 2.0);
}
