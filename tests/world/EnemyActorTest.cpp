// Enemy damage, deaths and scoring, without scripts (the scripted death
// through "_OnDead" is in tests/script).

#include "world/EnemyActor.h"
#include "play/GameState.h"
#include "support/GameGlobals.h"
#include "world/ActorTable.h"
#include "world/EffectActor.h"
#include "world/EffectDescriptor.h"
#include "world/ScriptContext.h"
#include "world/WalkPattern.h"
#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

// Fires hand-made player shots at enemies by calling hit() directly and checks life, score,
// contribution and the effects on the stage. Each shot carries the tank's id as its masterId, and
// through that the enemy finds the player to credit, here slot 1. A hit that kills marks the enemy
// as vanishing, and its next update reports the removal. The caller keeps ownership of the shots,
// which hit() at most marks as spent.
class EnemyActorTest : public GameGlobalsTest {
protected:
    void SetUp() override
    {
        pattern.directionCount = 4;
        // Numbering the images in sequence lets a test read direction row and frame straight from
        // the image: 500 + 4 * row + frame.
        for (int i = 0; i < 32; ++i) pattern.cells[i] = 500 + i;
        tank = std::make_unique<FakeTank>(200, 400, 1);
    }
    void TearDown() override { tank.reset(); }
    std::unique_ptr<Actor> playerBullet(double power = 1.0)
    {
        auto b = std::make_unique<Actor>(0, 0, 0, 0, 0);
        b->kind = KindPlayerBullet;
        b->power = power;
        b->masterId = tank->id;
        return b;
    }

    FakeStage stage;
    WalkPattern pattern;
    std::unique_ptr<FakeTank> tank;
};

TEST_F(EnemyActorTest, Construction)
{
    EnemyActor e(100, 100, 90, 0, &pattern, nullptr, nullptr);
    EXPECT_EQ(e.kind, KindEnemy);
    EXPECT_EQ(e.image, 500);
    EXPECT_EQ(e.immortalTime, 60);
    EXPECT_EQ(e.intangibleTime, 60);
    EXPECT_FALSE(e.headSync);
    EXPECT_EQ(e.heading, 0.0);
    EXPECT_EQ(e.killerSlot, -1);
    EXPECT_EQ(e.framePeriod, 8);
    e.shape = HitShape::fromImageSize(64, 64);
    EnemyActor sized(0, 0, 0, 0, &pattern, nullptr, nullptr);
    EXPECT_EQ(sized.shape.radius, 0.0) << "image sizes come from the kit; unknown handles have none";
}

TEST_F(EnemyActorTest, WalkAnimationFollowsTheAngle)
{
    EnemyActor e(100, 100, 44, 0, &pattern, nullptr, nullptr);
    // With a frame period of 8, the ninth update is the first to show the second frame.
    for (int i = 0; i < 9; ++i) e.update(true);
    EXPECT_EQ(e.image, 500 + 4 * 1 + 1) << "right-facing row, second frame after 8 updates";
    // Going from 44 to 46 crosses the border at 45 degrees between the right and down rows. The
    // row changes but the frame does not start over.
    e.setAngle(46);
    e.update(true);
    EXPECT_EQ(e.image, 500 + 4 * 2 + 1);
    EnemyActor far(10000, 10000, 0, 0, &pattern, nullptr, nullptr);
    EXPECT_FALSE(far.update(true)) << "enemies never leave by position";
}

TEST_F(EnemyActorTest, DamageScoreAndDirectDeath)
{
    EnemyActor e(100, 100, 90, 0, &pattern, nullptr, nullptr);
    e.life = 2.5;
    e.score = 500;
    auto b1 = playerBullet(1.0);
    // The enemy is fresh and still has its starting immortalTime of 60, yet loses life: hit() does
    // not look at that timer.
    e.hit(*b1);
    EXPECT_EQ(e.life, 1.5);
    EXPECT_TRUE(b1->vanishing);
    EXPECT_EQ(gameState.players[1].score, 10);
    EXPECT_DOUBLE_EQ(gameState.players[1].contribution, 0.1);

    auto b2 = playerBullet(2.0);
    // 1.5 - 2.0 falls below zero, so this hit kills. The score goes from 10 to 10 + 500 = 510, and
    // the contribution grows by 1.0 on top of the earlier 0.1.
    e.hit(*b2);
    EXPECT_FALSE(e.alive);
    EXPECT_TRUE(e.vanishing);
    EXPECT_EQ(gameState.players[1].score, 510) << "the kill pays the score, not the 10 points";
    EXPECT_DOUBLE_EQ(gameState.players[1].contribution, 1.1);
    EXPECT_EQ(stage.enemyCount, 9);
    // The death adds one effect to the stage, built from the first descriptor.
    ASSERT_EQ(stage.effects.size(), 1u);
    EXPECT_EQ(static_cast<EffectActor*>(stage.effects[0].get())->descriptor, &effectDescriptors[0]);
    EXPECT_EQ(stage.effects[0]->kind, KindInternal);
    EXPECT_TRUE(e.update(true)) << "removed at its next update";
}

TEST_F(EnemyActorTest, SpellCardFactorAndPiercing)
{
    EnemyActor e(100, 100, 90, 0, &pattern, nullptr, nullptr);
    e.life = 10;
    // 1.0 * 0.5 takes 10 down to 9.5. The spell factor of 3.0 plays no part in this hit;
    // multiplied in, it would leave 8.5.
    e.damageFactor = 0.5;
    e.spellDamageFactor = 3.0;
    auto pierce = playerBullet(1.0);
    // A bullet with immortalTime left is not used up by the hit.
    pierce->immortalTime = 5;
    e.hit(*pierce);
    EXPECT_EQ(e.life, 9.5);
    EXPECT_FALSE(pierce->vanishing) << "a piercing bullet survives";

    auto laser = playerBullet(1.0);
    // This shot has no immortalTime, so it survives because of its kind alone.
    laser->kind = KindPlayerLaser;
    e.hit(*laser);
    EXPECT_EQ(e.life, 9.0);
    EXPECT_FALSE(laser->vanishing) << "lasers are never consumed";
}

TEST_F(EnemyActorTest, NoDamageOnTheFieldEdgeButTheBulletIsSpent)
{
    // Both borders count as the edge. A power of 5 would kill an enemy with life 1 anywhere
    // further in, so unchanged life shows that the damage was dropped, while the 10 points for the
    // hit are still paid.
    for (double x : {0.0, 384.0}) {
        // The score adds up across hits, so without this reset the second round would read 20.
        gameState.players[1] = PlayerRecord{};
        EnemyActor e(x, 100, 90, 0, &pattern, nullptr, nullptr);
        auto b = playerBullet(5.0);
        e.hit(*b);
        EXPECT_EQ(e.life, 1.0);
        EXPECT_TRUE(b->vanishing);
        EXPECT_EQ(gameState.players[1].score, 10);
    }
}

TEST_F(EnemyActorTest, NoEnemyCountFlag)
{
    // Starting from zero separates the two effects: a decrement would give -1, while the check for
    // a cleared stage must still run.
    stage.enemyCount = 0;
    EnemyActor e(100, 100, 90, 0, &pattern, nullptr, nullptr);
    e.noEnemyCount = true;
    auto b = playerBullet(1.0);
    e.hit(*b);
    EXPECT_EQ(stage.enemyCount, 0) << "the count is left alone";
    EXPECT_TRUE(stage.cleared) << "but a count already at zero still clears";
}

TEST_F(EnemyActorTest, KillsCreditedToNobody)
{
    EnemyActor e(100, 100, 90, 0, &pattern, nullptr, nullptr);
    e.score = 100;
    auto b = playerBullet(1.0);
    // The lookup finds no actor, so neither player gains anything, but the enemy still dies.
    b->masterId = 9999; // an empty slot
    e.hit(*b);
    EXPECT_FALSE(e.alive);
    EXPECT_EQ(gameState.players[0].score + gameState.players[1].score, 0);

    EnemyActor f(100, 100, 90, 0, &pattern, nullptr, nullptr);
    auto enemyShot = playerBullet(1.0);
    // Power and master stay those of a player's shot, so the kind is the one thing that can block
    // the damage.
    enemyShot->kind = KindEnemyBullet;
    f.hit(*enemyShot);
    EXPECT_EQ(f.life, 1.0) << "only player shots do damage";
}
