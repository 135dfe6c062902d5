// The angle constants, the wrap rule and the velocity helpers.

#include "world/Angles.h"
#include "support/GameGlobals.h"
#include "world/Actor.h"
#include "world/ActorTable.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {
// Pins down the angle arithmetic that actors move by: the degree and radian factors, the wrap
// rule, and the helpers that keep angle, speed, velocity and heading in step. Changes go both
// ways: setting the angle or speed recomputes vx and vy, while syncFromVector() derives angle and
// speed from vx and vy. The heading follows the angle while headSync is set. Expected angles are
// compared as text with ten decimals, enough to tell the shortened pi from a full one.
std::string tenDecimals(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.10f", v);
    return text;
}
} // namespace

TEST(Angles, ConstantsComeFromTheShortPi)
{
    // Compared exactly on purpose. With a full-precision pi, the angle of (0, 10) below would
    // print as 90.0000000000 instead of 90.0000000026.
    EXPECT_EQ(kDegToRad, 3.1415926535 / 180.0);
    EXPECT_EQ(kRadToDeg, 180.0 / 3.1415926535);
}

TEST(Angles, WrapSubtractsWholeTurnsTowardZero)
{
    // The sign is kept, so results lie strictly between -360 and 360 and are not brought into 0 to
    // 360. For example, -725 loses two whole turns and becomes -5, and -20 stays as it is.
    struct Case {
        double in, out;
    } cases[] = {
        {-20, -20},
        {400, 40},
        {500, 140},
        {-500, -140},
        {720, 0},
        {-360, 0},
        {359.5, 359.5},
        {-725, -5},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(wrapAngle(c.in), c.out) << c.in;
}

class VelocityTest : public GameGlobalsTest {};

TEST_F(VelocityTest, TurnWrapsAndRecomputesTheVelocity)
{
    struct Case {
        double from, by, expected;
    } cases[] = {
        {10, -30, -20},
        {0, 400, 40},
        {200, 300, 140},
        {-200, -300, -140},
    };
    for (const Case& c : cases) {
        Actor a(0, 0, c.from, 2.0, 0);
        // 200 + 300 = 500 is stored as 140, and the velocity must agree with that wrapped angle.
        a.turn(c.by);
        EXPECT_DOUBLE_EQ(a.angle, c.expected) << c.from << " + " << c.by;
        EXPECT_DOUBLE_EQ(a.vx, 2.0 * std::cos(c.expected * kDegToRad));
        EXPECT_DOUBLE_EQ(a.vy, 2.0 * std::sin(c.expected * kDegToRad));
        EXPECT_DOUBLE_EQ(a.heading, c.expected) << "the five-argument actor keeps its heading on its angle";
    }
}

TEST_F(VelocityTest, SetAngleStoresTheAngleUnwrapped)
{
    Actor a(0, 0, 0, 1.0, 0);
    // Unlike turn(), setting an angle does not wrap it; the velocity comes out the same to within
    // rounding.
    a.setAngle(720);
    EXPECT_EQ(a.angle, 720);
    EXPECT_NEAR(a.vx, 1.0, 1e-12);
}

TEST_F(VelocityTest, NegativeSpeedRunsBackwardsAlongTheSameAngle)
{
    Actor a(100, 100, 0, 1.0, 0);
    // 1 - 3 gives a speed of -2 while the angle stays 0, so the move goes from x = 100 to 98.
    a.accel(-3.0);
    EXPECT_EQ(a.speed, -2.0);
    EXPECT_EQ(a.angle, 0.0);
    a.move(false);
    EXPECT_DOUBLE_EQ(a.x, 98.0);
}

TEST_F(VelocityTest, SyncFromVectorUsesTheShortPiConstant)
{
    struct Case {
        double vx, vy;
        const char* angle;
        double speed;
    } cases[] = {
        {0, 10, "90.0000000026", 10},
        {-10, 0, "180.0000000051", 10},
        {3, 4, "53.1301023557", 5},
    };
    for (const Case& c : cases) {
        Actor a(0, 0, 0, 0, 0);
        a.vx = c.vx;
        a.vy = c.vy;
        a.syncFromVector();
        EXPECT_EQ(tenDecimals(a.angle), c.angle);
        EXPECT_DOUBLE_EQ(a.speed, c.speed);
        EXPECT_EQ(a.heading, a.angle);
    }
}

TEST_F(VelocityTest, HeadingFollowsOnlyWhenSynced)
{
    // This constructor takes a heading of its own, 5, apart from the movement angle of 30, and so
    // leaves headSync off.
    Actor free(0, 0, 30, 1, 5.0, 0, nullptr, nullptr);
    EXPECT_FALSE(free.headSync);
    EXPECT_EQ(free.heading, 5.0);
    free.setAngle(60);
    EXPECT_EQ(free.heading, 5.0);

    Actor still(0, 0, 0);
    EXPECT_FALSE(still.headSync);
    EXPECT_EQ(still.speed, 0.0);
    // The flag can be switched on later; from then on a turn carries the heading along.
    still.headSync = true;
    still.setSpeed(2);
    EXPECT_EQ(still.heading, 0.0);
    still.turn(45);
    EXPECT_EQ(still.heading, 45.0);
}
