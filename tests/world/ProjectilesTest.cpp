// Bullet and laser set-up rules and the laser hit test.

#include "world/Projectiles.h"
#include "shell/CommonAssets.h"
#include "support/GameGlobals.h"
#include "world/ActorTable.h"
#include "world/LaserActor.h"
#include "world/ScriptContext.h"

#include <cmath>
#include <gtest/gtest.h>

// Swaps the global bullet image table for numbers that name their own cell, so an expected image
// shows which cell was picked. TearDown() puts the saved handles back, and GoogleTest runs it even
// when a test body fails, so later tests find the table as it was.
class ProjectilesTest : public GameGlobalsTest {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 256; ++i) {
            saved[i] = bulletImages[i];
            bulletImages[i] = 1000 + i; // stand-in handles: cell i is 1000 + i
        }
    }
    void TearDown() override
    {
        for (int i = 0; i < 256; ++i) bulletImages[i] = saved[i];
    }
    int saved[256];
};

TEST_F(ProjectilesTest, BulletImageRule)
{
    // Zero or a negative n picks cell -n of a table with 16 columns; a positive n is itself the
    // image. For -21, cell 21 is row 1, column 5, and the flash is the last column of that row,
    // cell 31. A script's own image serves as its own flash.
    struct Case {
        int n;
        int image;
        double radius;
        int flash;
    } cases[] = {
        {-21, 1021, 7, 1031},  // row 1, column 5
        {-14, 1014, 16, 1015}, // the large bullet column
        {-10, 1010, 0, 1015},  // harmless column
        {0, 1000, 3, 1015},
        {-255, 1255, 0, 1255},
        {57, 57, 4, 57}, // a script's own image
    };
    Actor creator(100, 50, 0);
    for (const Case& c : cases) {
        Actor b(0, 0, 0, 0, 0);
        EXPECT_EQ(setUpBullet(b, c.n, 0, 1.0, &creator, true), 0);
        EXPECT_EQ(b.image, c.image) << c.n;
        EXPECT_EQ(b.shape.radius, c.radius) << c.n;
        EXPECT_EQ(b.vars[kVarAppearImage], c.flash) << c.n;
        EXPECT_EQ(b.kind, KindEnemyBullet);
    }
    // -255 is the last cell, so -256 is the first value out of range. INT_MIN has no positive
    // counterpart in an int, so negating it before a range check would overflow.
    for (int bad : {-256, -100000, INT_MIN}) {
        EXPECT_FALSE(bulletImageArgumentValid(bad));
        EXPECT_EQ(bulletImageFor(bad), -1);
    }
}

TEST_F(ProjectilesTest, PlayerSideBulletsAreWiderAndTaller)
{
    Actor tank(0, 0, 0);
    tank.kind = KindPlayerTank;
    tank.z = 1.0;
    // The side is a global that the set-up call reads, so it must be set first. Here it changes
    // the return value from 0 to 2, the kind, the smallest radius and the height of the shape.
    spawnSide = SpawnSide::player;
    Actor b(0, 0, 0, 0, 0);
    EXPECT_EQ(setUpBullet(b, -10, 0, 2.5, &tank, true), 2);
    EXPECT_EQ(b.kind, KindPlayerBullet);
    EXPECT_EQ(b.shape.radius, 1.0) << "a harmless column still hits as a player bullet";
    EXPECT_EQ(b.shape.zHeight, 0.5);
    EXPECT_EQ(b.z, 1.0) << "bullets fly at the height of whoever fired them";
    EXPECT_EQ(b.power, 2.5);
    EXPECT_EQ(b.masterId, tank.id);
    EXPECT_EQ(b.parentId, tank.id);

    // A bullet fired by that bullet still credits the tank; a scripted one has no parent.
    Actor child(0, 0, 0, 0, 0);
    // The creator here is the bullet b, yet the master is the tank, because b's own master is
    // passed on. The last argument, false, leaves the parent at 0.
    setUpBullet(child, 0, 0, 1.0, &b, false);
    EXPECT_EQ(child.masterId, tank.id);
    EXPECT_EQ(child.parentId, 0);
}

TEST_F(ProjectilesTest, AppearPhase)
{
    Actor b(0, 0, 0, 0, 0);
    setUpBullet(b, -3, 30, 1.0, nullptr, true);
    EXPECT_EQ(b.vars[kVarAppearTime], 30);
    EXPECT_EQ(b.intangibleTime, 30);
    // Each update takes one off the intangible time and adds one to the uptime, so 30 updates end
    // the phase exactly.
    for (int i = 0; i < 30; ++i) b.update(false);
    EXPECT_EQ(b.intangibleTime, 0);
    EXPECT_EQ(b.uptime, 30);
}

TEST_F(ProjectilesTest, LaserSetUp)
{
    Actor creator(10, 20, 0);
    // With a master of its own, the creator hands on that 3 as the laser's master, while its own
    // id becomes the parent.
    creator.masterId = 3;
    LaserActor simple(10, 20, 45, 2, 1, 0);
    // Cell 29 is row 1, column 13; the source image is the last column of the same row, cell 31.
    EXPECT_EQ(setUpLaser(simple, -29, 1.5, &creator, true), 4);
    EXPECT_EQ(simple.image, 1029);
    EXPECT_EQ(simple.sourceImage, 1031);
    EXPECT_EQ(simple.blendMode, 1) << "a simple laser from column 13 blends by alpha";
    EXPECT_EQ(simple.kind, KindEnemyLaser);
    EXPECT_EQ(simple.masterId, 3);
    EXPECT_EQ(simple.parentId, creator.id);
    EXPECT_EQ(simple.speed, 0.0);
    EXPECT_EQ(simple.heading, 45.0);
    EXPECT_TRUE(simple.showSource);

    spawnSide = SpawnSide::player;
    LaserActor scripted(10, 20, 45, 2, 1, 0);
    EXPECT_EQ(setUpLaser(scripted, -29, 1.0, &creator, false), 5);
    EXPECT_EQ(scripted.blendMode, 2) << "scripted lasers are always additive";
    EXPECT_EQ(scripted.kind, KindPlayerLaser);
    EXPECT_EQ(scripted.parentId, 0);

    // A laser with its own image still takes its source image from the table, cell 15 at the end
    // of row 0, where a bullet would reuse its own image.
    LaserActor own(0, 0, 0, 1, 1, 0);
    setUpLaser(own, 77, 1.0, nullptr, true);
    EXPECT_EQ(own.image, 77);
    EXPECT_EQ(own.sourceImage, 1015);

    own.addMover({0, 0, MoverSetLaserSource, 0, 0});
    own.runMovers();
    EXPECT_FALSE(own.showSource);
}

namespace {
// Leaves the height of the shape at its default, as the cases vary only the centre, the radius and
// the base.
HitShape target(int cx, int cy, double radius, double z = 0.0)
{
    HitShape s;
    s.centerDx = cx;
    s.centerDy = cy;
    s.radius = radius;
    s.zBase = z;
    return s;
}
} // namespace

TEST_F(ProjectilesTest, LaserHitCases)
{
    // The beam runs 64 px from (100, 100). A hit needs the target's centre to lie between the two
    // ends, so a radius of 50 does not help at x 99 or 165. Across the beam, the distance must be
    // less than the beam's reach plus the radius: a reach of 8 for a player laser, 3 for an enemy
    // one at scale 1. Leftward, (70, 95) is 30 along and 5 across, and 5 < 8 + 1.
    struct Case {
        const char* what;
        int kind;
        double heading, scaleY;
        HitShape t;
        bool hit;
    } cases[] = {
        {"player laser: 10 < 8 + 4", KindPlayerLaser, 0, 1, target(130, 110, 4), true},
        {"enemy laser: 10 >= 3 + 4", KindEnemyLaser, 0, 1, target(130, 110, 4), false},
        {"thicker enemy laser", KindEnemyLaser, 0, 3, target(130, 110, 4), true},
        {"behind the start", KindPlayerLaser, 0, 1, target(99, 100, 50), false},
        {"beyond the end", KindPlayerLaser, 0, 1, target(165, 100, 50), false},
        {"just inside the end", KindPlayerLaser, 0, 1, target(163, 100, 1), true},
        {"leftward beam, above", KindPlayerLaser, 180, 1, target(70, 95, 1), true},
        {"leftward beam, below", KindPlayerLaser, 180, 1, target(70, 105, 1), true},
        {"out of the vertical extent", KindPlayerLaser, 0, 1, target(130, 100, 4, 0.5), false},
        {"downward beam", KindEnemyLaser, 90, 1, target(102, 150, 2), true},
    };
    for (const Case& c : cases) {
        LaserActor laser(100, 100, c.heading, 2.0, c.scaleY, 0);
        laser.kind = c.kind;
        laser.beamLength = 32; // 32 px image x 2 = 64 px beam
        EXPECT_EQ(laserHits(laser, c.t), c.hit) << c.what;
    }
    // The scale of 0 makes the length 32 x 0 = 0, so even a wide target centred on the start is
    // missed.
    LaserActor empty(100, 100, 0, 0.0, 1, 0);
    empty.beamLength = 32;
    EXPECT_FALSE(laserHits(empty, target(100, 100, 50))) << "a beam of length 0 hits nothing";
}
