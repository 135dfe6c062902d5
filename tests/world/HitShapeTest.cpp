// Overlap of world shapes and the world shape of an actor.

#include "world/HitShape.h"
#include "world/Actor.h"
#include "world/ActorTable.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
// Sets only the centre, radius and height span; the rectangle fields keep their defaults. The
// default height of 0.3 matches what fromImageSize() gives.
HitShape circle(int cx, int cy, double radius, double z = 0.0, double height = 0.3)
{
    HitShape s;
    s.centerDx = cx;
    s.centerDy = cy;
    s.radius = radius;
    s.zBase = z;
    s.zHeight = height;
    return s;
}
} // namespace

// Halves are whole numbers: 33 / 2 drops to 16, which gives both left and the radius. The radius
// follows the width, since half the height would be 10.
TEST(HitShape, LocalShapeFromImageSize)
{
    const HitShape s = HitShape::fromImageSize(33, 20);
    EXPECT_EQ(s.left, -16);
    EXPECT_EQ(s.top, -10);
    EXPECT_EQ(s.width, 33);
    EXPECT_EQ(s.height, 20);
    EXPECT_EQ(s.radius, 16.0);
    EXPECT_EQ(s.zBase, 0.0);
    EXPECT_EQ(s.zHeight, 0.3);
}

TEST(HitShape, OverlapCases)
{
    // The distance test is strict and the height test is not: 6 apart gives 36 < 36, a miss, while
    // a base of exactly 0.3 meets the top of the lower shape and hits. The pair at (2, 1) has a
    // squared distance of 5 and misses only because 5.76 is cut to 5. The far pair differs by
    // 4000000000, more than a 32-bit int holds.
    struct Case {
        const char* what;
        HitShape a, b;
        bool overlap;
    } cases[] = {
        {"radii 3+3, 6 apart: touching", circle(0, 0, 3), circle(6, 0, 3), false},
        {"radii 3+3, 5 apart", circle(0, 0, 3), circle(5, 0, 3), true},
        {"3-4-5 triangle touching", circle(0, 0, 2.5), circle(3, 4, 2.5), false},
        {"R squared is truncated: 2.4^2 = 5.76 -> 5", circle(0, 0, 1.2), circle(2, 1, 1.2), false},
        {"inside the truncated square", circle(0, 0, 1.5), circle(2, 2, 1.5), true},
        {"zero radius never collides", circle(0, 0, 0), circle(0, 0, 10), false},
        {"negative radius never collides", circle(0, 0, 5), circle(0, 0, -1), false},
        {"heights 0 and 0.4 apart", circle(0, 0, 3), circle(0, 0, 3, 0.4), false},
        {"heights 0 and 0.3 touch", circle(0, 0, 3), circle(0, 0, 3, 0.3), true},
        {"far apart in int range", circle(-2000000000, 0, 3), circle(2000000000, 0, 3), false},
        {"NaN radius", circle(0, 0, std::nan("")), circle(0, 0, 3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shapesOverlap(c.a, c.b), c.overlap) << c.what;
        EXPECT_EQ(shapesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(HitShape, WorldShapeLiftsWithHeight)
{
    clearActorTable();
    Actor a(100.7, 200.9, 0);
    a.shape = HitShape::fromImageSize(16, 16);
    a.shape.centerDx = 2;
    a.shape.centerDy = -3;
    a.shape.zBase = 0.1;

    // Positions are truncated, not rounded: 100.7 counts as 100, so left is 100 - 8 and the centre
    // 100 + 2.
    const HitShape ground = a.worldShape();
    EXPECT_EQ(ground.left, 92);
    EXPECT_EQ(ground.top, 192);
    EXPECT_EQ(ground.centerDx, 102);
    EXPECT_EQ(ground.centerDy, 197);
    EXPECT_DOUBLE_EQ(ground.zBase, 0.1);

    // A height of 2.0 lifts the shape 20 pixels up the screen, 10 per unit, and adds to the base:
    // 0.1 + 2.0.
    a.z = 2.0;
    const HitShape lifted = a.worldShape();
    EXPECT_EQ(lifted.top, 172);
    EXPECT_EQ(lifted.centerDy, 177);
    EXPECT_EQ(lifted.left, ground.left);
    EXPECT_DOUBLE_EQ(lifted.zBase, 2.1);
    EXPECT_EQ(lifted.radius, ground.radius);
    EXPECT_EQ(lifted.zHeight, ground.zHeight);

    const ScreenRect r = a.screenRect();
    EXPECT_EQ(r.top, 192) << "the screen rectangle ignores height";
    clearActorTable();
}
