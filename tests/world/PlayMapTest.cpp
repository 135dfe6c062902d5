// Obstacles, terrain and the two map tests.

#include "world/PlayMap.h"
#include "support/GameGlobals.h"
#include "world/Actor.h"
#include "world/ActorTable.h"
#include "world/Facing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

TEST(PlayMap, ObstaclesStayOnTheMap)
{
    PlayMap map;
    // The map is 384 by 480 cells, so this block keeps only columns 380 to 383 and rows 470 to
    // 479. Counting marks over the whole map also shows that nothing wrapped into another row.
    map.addObstacle(380, 470, 10, 20, 1);
    EXPECT_EQ(map.flagsAt(380, 470), 1);
    EXPECT_EQ(map.flagsAt(383, 479), 1);
    EXPECT_EQ(map.flagsAt(379, 479), 0);
    int marked = 0;
    for (uint8_t f : map.allFlags()) marked += f != 0;
    EXPECT_EQ(marked, 4 * 10);

    PlayMap outside;
    outside.addObstacle(-50, -50, 10, 10, 0xFF);
    // The far edge, INT_MAX + INT_MAX, does not fit in an int. The next block ends at INT_MIN +
    // INT_MAX = -1, left of the map, and a negative width covers nothing.
    outside.addObstacle(INT_MAX, INT_MAX, INT_MAX, INT_MAX, 1);
    outside.addObstacle(INT_MIN, 0, INT_MAX, 1, 1);
    outside.addObstacle(0, 0, -5, 3, 1);
    for (uint8_t f : outside.allFlags()) ASSERT_EQ(f, 0);

    map.addObstacle(0, 0, 1, 1, 0x102);
    EXPECT_EQ(map.flagsAt(0, 0), 2) << "only the low byte";
    // Flags join those already in the cell: 2 | 16 = 18.
    map.addObstacle(0, 0, 1, 1, 16);
    EXPECT_EQ(map.flagsAt(0, 0), 18);
}

TEST(PlayMap, TerrainKeepsTheHigherSignedValue)
{
    PlayMap map;
    map.raiseTerrain(10, 10, 2, 2, 200);
    EXPECT_EQ(map.heightAt(10, 10), 0) << "200 is -56 as a signed byte: lower than flat ground";
    map.raiseTerrain(10, 10, 1, 1, 300);
    EXPECT_EQ(map.heightAt(10, 10), 44) << "the value modulo 256";
    map.raiseTerrain(10, 10, 1, 1, 127);
    EXPECT_EQ(map.heightAt(10, 10), 127);
    PlayMap low;
    low.raiseTerrain(10, 10, 1, 1, 5);
    EXPECT_EQ(low.heightAt(10, 10), 5);
    low.raiseTerrain(10, 10, 1, 1, 3);
    EXPECT_EQ(low.heightAt(10, 10), 5);
    // Only this corner cell holds 7, and one height step is 0.1 of altitude, so 0.7 shows that
    // both odd positions end in column 0, row 479.
    map.raiseTerrain(0, 479, 1, 1, 7);
    EXPECT_DOUBLE_EQ(map.altitudeAt(-5, 1000), 0.7) << "clamped into the map";
    EXPECT_DOUBLE_EQ(map.altitudeAt(std::nan(""), 1e300), 0.7) << "huge is the last row, NaN the first column";
    EXPECT_DOUBLE_EQ(low.altitudeAt(10.9, 10.2), 0.5);
}

class PlayMapTest : public GameGlobalsTest {};

TEST_F(PlayMapTest, WallsStopOneAxisSoActorsSlide)
{
    PlayMap map;
    map.addObstacle(100, 0, 10, 480, 1); // a vertical wall
    // The move is about 2.12 on each axis, to (100.62, 197.88). The new column with the old row
    // lies in the wall, so x goes back; the old column 98 with the new row is free, so y stays.
    Actor tank(98.5, 200, -45, 3.0, 0);  // up-right, into the wall
    tank.move(false);
    ASSERT_GE(tank.x, 100.0);
    EXPECT_TRUE(map.blockedByWalls(tank, 1));
    EXPECT_EQ(tank.x, 98.5);
    EXPECT_LT(tank.y, 200.0) << "the vertical motion stays";
    EXPECT_FALSE(map.blockedByWalls(tank, 2)) << "a bullet wall does not stop walkers";

    Actor flyer(98.5, 200, 0, 2.0, 0);
    // Walls stop only actors at height 0 or below, so 0.1 is enough to pass although x reaches
    // 100.5.
    flyer.z = 0.1;
    flyer.move(false);
    EXPECT_FALSE(map.blockedByWalls(flyer, 1));

    PlayMap corner;
    corner.addObstacle(100, 0, 10, 480, 1);
    corner.addObstacle(0, 100, 384, 10, 1);
    Actor c(98.5, 98.5, 45, 3.0, 0);
    c.move(false);
    EXPECT_TRUE(corner.blockedByWalls(c, 1));
    EXPECT_EQ(c.x, 98.5);
    EXPECT_EQ(c.y, 98.5) << "both axes are tested with the moved position";
}

TEST_F(PlayMapTest, TerrainStopsWhatIsNotAboveIt)
{
    PlayMap map;
    map.raiseTerrain(100, 0, 10, 480, 4);
    Actor low(98, 200, 0, 3.0, 0);
    low.z = 0.5;
    low.move(false);
    EXPECT_FALSE(map.blockedByTerrain(low)) << "z 0.5 passes over altitude 0.4";

    // raiseTerrain() keeps the higher value, so 6 replaces 4. Altitude 0.6 is above z 0.5 and puts
    // the actor back at x 98.
    map.raiseTerrain(100, 0, 10, 480, 6);
    Actor stopped(98, 200, 0, 3.0, 0);
    stopped.z = 0.5;
    stopped.move(false);
    EXPECT_TRUE(map.blockedByTerrain(stopped));
    EXPECT_EQ(stopped.x, 98.0);
}

// The tests read a cell only where its block holds something; they must
// answer as if every cell were read. Moves of every actor against scattered
// walls and terrain (negative cells, and actors below the ground, too),
// compared with the cells themselves.
TEST_F(PlayMapTest, WallsAndTerrainAnswerAsTheCellsSay)
{
    PlayMap map;
    // The fixed seed repeats the same map and moves on each run of one build. Another compiler may
    // give different ones, as it may evaluate the arguments below in another order.
    std::mt19937 random(5);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int i = 0; i < 12; ++i) {
        map.addObstacle(static_cast<int>(uniform(-20, 380)), static_cast<int>(uniform(-20, 470)),
            static_cast<int>(uniform(1, 40)), static_cast<int>(uniform(1, 40)), 1 << (i % 5));
        map.raiseTerrain(static_cast<int>(uniform(-20, 380)), static_cast<int>(uniform(-20, 470)),
            static_cast<int>(uniform(1, 40)), static_cast<int>(uniform(1, 40)), static_cast<int>(uniform(1, 90)));
        // Written directly, because raiseTerrain() would keep the higher ground already there.
        // Each call makes a one-cell pit of altitude -5.
        map.setHeightAt(static_cast<int>(uniform(0, 383)), static_cast<int>(uniform(0, 479)), -50);
    }
    auto column = [](double x) { return x < 1.0 ? 0 : std::min(static_cast<int>(x), 383); };
    auto row = [](double y) { return y < 1.0 ? 0 : std::min(static_cast<int>(y), 479); };
    int blocked = 0;
    for (int i = 0; i < 20000; ++i) {
        Actor a(uniform(-10, 394), uniform(-10, 490), 0, 0, 0);
        a.prevX = a.x + uniform(-3, 3);
        a.prevY = a.y + uniform(-3, 3);
        a.z = i % 3 == 0 ? uniform(-6, 10) : 0.0;
        const int mask = 1 << (i % 5);
        // A negative height is not above the ground, so walls still stop those actors.
        const bool z = a.z > 0;
        // The expected answers are worked out before the calls, since a blocked call puts
        // coordinates back. For the same reason the terrain test gets its own actor, b, copied
        // before blockedByWalls() can change a.
        const bool wallX = !z && (map.flagsAt(column(a.x), row(a.prevY)) & mask);
        const bool wallY = !z && (map.flagsAt(column(a.prevX), row(a.y)) & mask);
        Actor b(a.x, a.y, 0, 0, 0);
        b.prevX = a.prevX;
        b.prevY = a.prevY;
        b.z = a.z;
        const bool hillX = map.heightAt(column(b.x), row(b.prevY)) * 0.1 > b.z;
        const bool hillY = map.heightAt(column(b.prevX), row(b.y)) * 0.1 > b.z;
        ASSERT_EQ(map.blockedByWalls(a, mask), wallX || wallY) << i;
        ASSERT_EQ(map.blockedByTerrain(b), hillX || hillY) << i;
        blocked += wallX || wallY || hillX || hillY;
    }
    EXPECT_GT(blocked, 500) << "the moves should meet walls and hills";
}

TEST(Facing, DirectionRows)
{
    // For angles from -90 to 180, row 0 is straight up and the rows go clockwise in steps of 360 /
    // count, each centred on its direction. With 4 rows, 44 is 134 degrees past up, or 1.49 steps,
    // and rounds to row 1; 46 gives 1.51 and rounds to row 2. NaN falls back to row 0.
    struct Case {
        double angle;
        int count, row;
    } cases[] = {
        {44, 4, 1},
        {46, 4, 2},
        {-90, 4, 0},
        {180, 4, 3},
        {-100, 8, 0},
        {0, 8, 2},
        {90, 8, 4},
        {-45, 8, 1},
        {135, 8, 5},
        {30, 1, 0},
        {-1000, 4, 3},
        {std::nan(""), 8, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(directionIndex(c.angle, c.count), c.row) << c.angle << " / " << c.count;
}
