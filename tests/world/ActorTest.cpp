// Actor update order, movers and the field-bounds test (no scripts here;
// the script side of the update is in tests/script).

#include "world/Actor.h"
#include "platform/Kit.h"
#include "support/GameGlobals.h"
#include "world/ActorTable.h"
#include "world/ScriptContext.h"
#include "world/TextSprite.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>

// Runs single actors through update() and its parts, without scripts, and checks their state after
// each frame. An update counts down the wait, or else runs the movers, moves the actor and
// advances its uptime and timers; its result tells the owner whether to remove the actor. Passing
// true adds the field-bounds test and false leaves it out. The last tests cover what destruction
// cleans up, how a sprite list sheds finished entries, and text lines, which ignore the bounds.
class ActorTest : public GameGlobalsTest {};

TEST_F(ActorTest, InitialValues)
{
    Actor a(10, 20, 90, 2, 7);
    EXPECT_EQ(a.kind, KindInternal);
    EXPECT_EQ(a.life, 1.0);
    EXPECT_EQ(a.power, 1.0);
    EXPECT_EQ(a.damageFactor, 1.0);
    EXPECT_EQ(a.spellDamageFactor, 1.0);
    EXPECT_EQ(a.immortalTime, 0);
    EXPECT_EQ(a.intangibleTime, 0);
    EXPECT_EQ(a.wait, 0);
    EXPECT_FALSE(a.ignoreWait);
    EXPECT_EQ(a.score, 0);
    EXPECT_EQ(a.z, 0.0);
    EXPECT_EQ(a.parentId, 0);
    EXPECT_EQ(a.masterId, 0);
    EXPECT_EQ(a.scriptState, nullptr);
    EXPECT_EQ(a.eventState, nullptr);
    EXPECT_FALSE(a.eventPrefix);
    EXPECT_FALSE(a.hasAttachedScript());
    EXPECT_EQ(a.uptime, 0);
    EXPECT_FALSE(a.releaseRequested);
    EXPECT_FALSE(a.vanishing);
    EXPECT_TRUE(a.alive);
    EXPECT_FALSE(a.raiseOnHit);
    for (double v : a.vars) EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(a.movers.empty());
    EXPECT_EQ(a.image, 7);
    EXPECT_EQ(a.prevX, 10);
    EXPECT_EQ(a.prevY, 20);
    // The degree constant comes from a shortened pi, so the cosine of 90 degrees is a tiny number
    // rather than exactly 0, and this check needs a tolerance.
    EXPECT_NEAR(a.vx, 0.0, 1e-9);
    EXPECT_DOUBLE_EQ(a.vy, 2.0);
    EXPECT_TRUE(a.headSync);
    EXPECT_EQ(a.heading, 90.0);
    EXPECT_EQ(a.scaleX, 1.0);
    EXPECT_EQ(a.scaleY, 1.0);
    EXPECT_FALSE(a.spin);
    EXPECT_EQ(a.alpha, 255.0);
    EXPECT_EQ(a.blendMode, 1);
    EXPECT_TRUE(a.visible);
}

TEST_F(ActorTest, WaitFreezesEverything)
{
    Actor a(100, 100, 0, 1, 0);
    a.wait = 3;
    a.immortalTime = 10;
    a.addMover({0, 5, MoverAccel, 1, 0});
    for (int frame = 0; frame < 3; ++frame) {
        // The third frozen update brings the wait to 0 but still does nothing else, so a wait of 3
        // costs exactly three updates and the fourth is the first to act.
        EXPECT_FALSE(a.update(true));
        EXPECT_EQ(a.x, 100.0);
        EXPECT_EQ(a.uptime, 0);
        EXPECT_EQ(a.immortalTime, 10);
        EXPECT_EQ(a.speed, 1.0);
    }
    EXPECT_EQ(a.wait, 0);
    a.update(true);
    EXPECT_EQ(a.uptime, 1);
    EXPECT_EQ(a.immortalTime, 9);
    EXPECT_EQ(a.speed, 2.0);

    Actor b(100, 100, 0, 1, 0);
    b.wait = 3;
    // With the flag set the actor runs as if it had no wait: x goes from 100 to 101 in the first
    // update.
    b.ignoreWait = true;
    b.update(true);
    EXPECT_EQ(b.x, 101.0);
    EXPECT_EQ(b.wait, 3) << "an ignored wait does not count down";
}

TEST_F(ActorTest, MoverTimingByDelayAndRepeat)
{
    // Accel by 1 makes each application visible in the speed.
    struct Case {
        int delay, repeat;
        double speedAfter[6];
    } cases[] = {
        {0, 0, {1, 1, 1, 1, 1, 1}},
        {2, 0, {0, 0, 1, 1, 1, 1}},
        {2, 2, {0, 0, 1, 2, 3, 3}},
        {0, 3, {1, 2, 3, 4, 4, 4}},
    };
    for (const Case& c : cases) {
        Actor a(100, 100, 0, 0, 0);
        a.addMover({c.delay, c.repeat, MoverAccel, 1, 0});
        for (int update = 0; update < 6; ++update) {
            a.update(false);
            EXPECT_EQ(a.speed, c.speedAfter[update]) << "delay " << c.delay << " repeat " << c.repeat << " update "
                                                     << update + 1;
        }
        // The longest case takes 2 + 1 + 2 = 5 updates, so after six every mover must be gone.
        EXPECT_TRUE(a.movers.empty());
    }
}

TEST_F(ActorTest, MoversRunInOrderAndFinishedOnesLeaveWithoutDisturbingOthers)
{
    Actor a(100, 100, 0, 0, 0);
    a.addMover({0, 0, MoverSetSpeed, 3, 0}); // runs once, removed
    a.addMover({0, 1, MoverAccel, 1, 0});    // after the set: 4, then 5
    a.addMover({0, 0, 99, 0, 0});            // unknown op: nothing, but counted down
    // Movers act in the order they were added and see each other's results in the same update: the
    // speed is set to 3, then raised to 4. Two of the three finish here, on both sides of the one
    // that stays, so removal must neither skip nor repeat a neighbour.
    a.update(false);
    EXPECT_EQ(a.speed, 4.0);
    ASSERT_EQ(a.movers.size(), 1u);
    EXPECT_EQ(a.movers[0].op, MoverAccel);
    a.update(false);
    EXPECT_EQ(a.speed, 5.0);
    EXPECT_TRUE(a.movers.empty());
}

TEST_F(ActorTest, EveryMoverOp)
{
    Actor a(0, 0, 0, 0, 0);
    // Each mover has no delay and no repeat, so it acts in this one call and leaves. Calling
    // runMovers() directly bypasses the rest of update(): the actor does not move, timers do not
    // count, and the wait set further down does not hold back later movers. Values carry over from
    // one call to the next, so the order of the calls matters.
    auto apply = [&](int op, double x, double y = 0) {
        a.addMover({0, 0, op, x, y});
        a.runMovers();
    };
    apply(MoverSetAngle, 90);
    EXPECT_EQ(a.angle, 90);
    apply(MoverSetSpeed, 2);
    EXPECT_DOUBLE_EQ(a.vy, 2);
    // 90 + 300 = 390, which wraps to 30.
    apply(MoverTurn, 300);
    EXPECT_EQ(a.angle, 30);
    apply(MoverAccel, 1);
    EXPECT_EQ(a.speed, 3);
    apply(MoverSetImage, 12.9);
    EXPECT_EQ(a.image, 12);
    apply(MoverSetPos, 5, 6);
    EXPECT_EQ(a.x, 5);
    EXPECT_EQ(a.y, 6);
    apply(MoverSetVector, 3, 4);
    EXPECT_DOUBLE_EQ(a.speed, 5);
    EXPECT_NEAR(a.angle, 53.1301023557, 1e-9);
    EXPECT_EQ(a.heading, a.angle) << "headSync follows a vector change";
    // The velocity is (3, 4) at this point, so adding (-3, 0) leaves (0, 4), with speed 4 and an
    // angle of 90 as the short pi gives it.
    apply(MoverAddVector, -3, 0);
    EXPECT_DOUBLE_EQ(a.speed, 4);
    EXPECT_NEAR(a.angle, 90.0000000026, 1e-9);
    apply(MoverSetRadius, 7.5);
    EXPECT_EQ(a.shape.radius, 7.5);
    apply(MoverSetScale, 2, 3);
    EXPECT_EQ(a.scaleX, 2);
    EXPECT_EQ(a.scaleY, 3);
    apply(MoverAddScale, 0.5, -1);
    EXPECT_EQ(a.scaleX, 2.5);
    EXPECT_EQ(a.scaleY, 2);
    apply(MoverSetBlendMode, 2);
    EXPECT_EQ(a.blendMode, 2);
    apply(MoverSetAlpha, 100);
    EXPECT_EQ(a.alpha, 100);
    apply(MoverAddAlpha, -30);
    EXPECT_EQ(a.alpha, 70);
    apply(MoverSetImmortalTime, 60.7);
    EXPECT_EQ(a.immortalTime, 60);
    apply(MoverSetIntangibleTime, 30);
    EXPECT_EQ(a.intangibleTime, 30);
    apply(MoverSetWait, 4);
    EXPECT_EQ(a.wait, 4);
    apply(MoverSetLaserSource, 1); // not a laser: nothing
    apply(MoverSetImage, 1e30);
    EXPECT_EQ(a.image, INT_MIN) << "out-of-range numbers convert as the machine does, without UB";
    EXPECT_FALSE(a.vanishing);
    // The mover just marks the actor; removal is up to the update that follows the mark.
    apply(MoverVanish, 0);
    EXPECT_TRUE(a.vanishing);
}

TEST_F(ActorTest, VanishMoverRemovesAtTheEndOfTheUpdate)
{
    Actor a(100, 100, 0, 1, 0);
    // A delay of 1 lets the first update pass and acts in the second. The mark is read after the
    // move, so x has gone from 100 to 102 by the time update() reports removal.
    a.addMover({1, 0, MoverVanish, 0, 0});
    EXPECT_FALSE(a.update(true));
    EXPECT_TRUE(a.update(true));
    EXPECT_EQ(a.x, 102.0) << "the actor still moved in its last update";
}

TEST_F(ActorTest, FieldBoundsTouchingCountsAsInside)
{
    // A 16x16 image: the rectangle is [trunc(x) - 8, trunc(x) + 8).
    struct Case {
        double x, y;
        bool leaves;
    } cases[] = {
        {-8, 100, false},   // left = -16 = -width
        {-9, 100, true},    // one pixel further out
        {-8.9, 100, false}, // truncated toward zero: -8
        {392, 100, false},  // left = 384
        {393, 100, true},
        {100, -8, false},
        {100, -9, true},
        {100, 488, false}, // top = 480
        {100, 489, true},
        {std::nan(""), 100, true},
        {1e300, 100, true},
        {-1e300, 100, true},
    };
    for (const Case& c : cases) {
        Actor a(c.x, c.y, 0, 0, 0);
        // The shape is set by hand, so the case does not depend on the size of a real image.
        a.shape = HitShape::fromImageSize(16, 16);
        EXPECT_EQ(a.update(true), c.leaves) << c.x << ", " << c.y;
        Actor b(c.x, c.y, 0, 0, 0);
        EXPECT_FALSE(b.update(false)) << "no bounds test, no removal";
    }
}

TEST_F(ActorTest, MoveKeepsPreviousPositionSpinsAndClampsAlpha)
{
    Actor a(10, 10, 0, 0, 0);
    // The velocity is written directly, without touching speed or angle, because move() adds vx
    // and vy as they stand.
    a.vx = 1.5;
    a.vy = -2;
    a.spin = true;
    a.spinSpeed = 200;
    a.heading = 300;
    a.alpha = 400;
    a.move(false);
    EXPECT_EQ(a.prevX, 10);
    EXPECT_EQ(a.prevY, 10);
    EXPECT_EQ(a.x, 11.5);
    EXPECT_EQ(a.y, 8);
    // 300 + 200 = 500, less one whole turn.
    EXPECT_EQ(a.heading, 140);
    EXPECT_EQ(a.alpha, 255);
    a.alpha = -5;
    a.move(false);
    EXPECT_EQ(a.alpha, 0);
    // NaN fails every ordered comparison, so a clamp written carelessly would let it through; here
    // it must come out as 0.
    a.alpha = std::nan("");
    a.move(false);
    EXPECT_EQ(a.alpha, 0);
}

TEST_F(ActorTest, UptimeAndTimersCountInTheUpdate)
{
    Actor a(100, 100, 0, 0, 0);
    a.immortalTime = 1;
    a.intangibleTime = 2;
    a.update(false);
    a.update(false);
    // One update more than the longer timer needs, to show that both stop at 0 instead of going
    // negative.
    a.update(false);
    EXPECT_EQ(a.uptime, 3);
    EXPECT_EQ(a.immortalTime, 0);
    EXPECT_EQ(a.intangibleTime, 0);
}

TEST_F(ActorTest, DestroyedActorIsNoLongerCurrent)
{
    auto* a = new Actor(0, 0, 0);
    currentActor = a;
    // The id is saved first, as the actor may not be read after the delete.
    const int id = a->id;
    delete a;
    EXPECT_EQ(currentActor, nullptr);
    EXPECT_EQ(actorTable[id], nullptr);
}

TEST_F(ActorTest, UpdateSpritesDropsFinishedOnesInOrder)
{
    std::vector<std::unique_ptr<Sprite>> list;
    for (int i = 0; i < 4; ++i) {
        // The two middle sprites start at x = 1000, far outside the field. Being neighbours, they
        // would expose a loop that skips the entry after a removed one.
        list.push_back(std::make_unique<Sprite>(i == 1 || i == 2 ? 1000.0 : 10.0, 10.0, 0.0, 1.0, 0));
    }
    // These raw pointers stay valid for the survivors, since erasing from the list moves the
    // owning pointers and not the sprites themselves.
    Sprite* first = list[0].get();
    Sprite* last = list[3].get();
    updateSprites(list, true);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), first);
    EXPECT_EQ(list[1].get(), last);
    EXPECT_EQ(first->x, 11.0);
}

TEST(TextSpriteTest, MovesWithoutLeavingAndHoldsItsOwnText)
{
    char buffer[] = "hello";
    TextSprite line(48, 382, 3, buffer);
    // Changing the caller's buffer afterwards would show "jello" if the line had kept the pointer.
    buffer[0] = 'j';
    ASSERT_TRUE(line.text);
    EXPECT_EQ(*line.text, "hello") << "an owned copy";
    EXPECT_TRUE(line.shadow);
    EXPECT_EQ(line.color, ColorOf(255, 255, 255));
    line.vx = 1000;
    EXPECT_FALSE(line.update(true)) << "text lines never leave by position";
    EXPECT_EQ(line.x, 1048);
    // A null pointer takes the text away, and draw() must then cope with a line that has none.
    line.setText(nullptr);
    EXPECT_FALSE(line.text);
    line.draw(); // nothing to draw, nothing to fail
}
