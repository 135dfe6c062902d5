// The per-frame passes: their order and sides, the removals with their
// effects, and the collision tests between the two sides.

#include "play/PlayTestSupport.h"

#include "support/FakeTank.h"
#include "world/CaptiveActor.h"
#include "world/EffectActor.h"
#include "world/EffectDescriptor.h"
#include "world/ScriptContext.h"

#include <gtest/gtest.h>
#include <random>
#include <utility>

namespace {

// Every hit on an enemy in the order it happened: (what hit, enemy).
std::vector<std::pair<int, int>> hitLog;

// An enemy that logs its hits; when hit it may put another enemy somewhere.
class LoggingEnemy : public Actor {
public:
    LoggingEnemy(double x, double y, double radius) : Actor(x, y, 0.0, 0.0, 0)
    {
        kind = KindEnemy;
        shape.radius = radius;
    }
    // Logs first and moves second, so the entry stands before any hit that the move leads to. The
    // move happens inside the collision pass, while the stage is still going through its lists.
    void hit(Actor& other) override
    {
        hitLog.emplace_back(other.id, id);
        if (moves) {
            moves->x = moveX;
            moves->y = moveY;
        }
    }
    // Not owned: it points at another enemy in the stage's list, and null means that a hit moves
    // nothing.
    Actor* moves = nullptr;
    double moveX = 0.0, moveY = 0.0;
};

class PlayCollisionTest : public PlayTest {
protected:
    // Starts the script and sets the same timer value for all tests here. The stage returned is
    // the one behind task, so a test may update it through either.
    PlayTask& runningStage(const char* name = "quiet.lua")
    {
        PlayTask& stage = startStage(name);
        stage.globalTimer = 1000;
        return stage;
    }
};

TEST_F(PlayCollisionTest, PassesRunInOrderOnTheirSides)
{
    runningStage("sides.lua");
    // Two updates, so the log must show the whole order twice, with the stage's own step ahead of
    // the lists in both frames.
    task->update();
    task->update();
    EXPECT_EQ(text("sides"), "stage0 eb0 el0 pb1 pl1 en0 stage1 eb0 el0 pb1 pl1 en0 ");
}

TEST_F(PlayCollisionTest, PlayerBulletHitsEveryEnemyItTouches)
{
    PlayTask& stage = runningStage();
    // The radii 3 and 8 add up to 11. The enemies 4 and 10 away are hit, while the one exactly 11
    // away is not: shapes that merely touch do not overlap.
    Actor& bullet = add<RecordingActor>(stage.playerBullets, 100.0, 100.0, 3.0, KindPlayerBullet);
    auto& near1 = add<RecordingActor>(stage.enemies, 104.0, 100.0, 8.0, KindEnemy);
    auto& near2 = add<RecordingActor>(stage.enemies, 100.0, 110.0, 8.0, KindEnemy);
    auto& far = add<RecordingActor>(stage.enemies, 100.0, 111.0, 8.0, KindEnemy); // 11 apart: just out
    auto& dead = add<RecordingActor>(stage.enemies, 100.0, 100.0, 8.0, KindEnemy);
    dead.alive = false;
    stage.update();
    EXPECT_EQ(near1.hitBy, std::vector<int>{bullet.id});
    EXPECT_EQ(near2.hitBy, std::vector<int>{bullet.id});
    EXPECT_TRUE(far.hitBy.empty());
    EXPECT_TRUE(dead.hitBy.empty()) << "killed enemies are not tested";
    EXPECT_EQ(stage.playerBullets.size(), 1u) << "the enemy's hit decides about the bullet";

    bullet.intangibleTime = 5;
    stage.update();
    EXPECT_EQ(near1.hitBy.size(), 1u) << "an intangible bullet touches nothing";
    bullet.intangibleTime = 0;
    // The bullet can hit again from here on, so the unchanged count must come from the ended
    // stage.
    stage.cleared = 1;
    stage.update();
    EXPECT_EQ(near1.hitBy.size(), 1u) << "nothing is hurt once the stage has ended";
}

TEST_F(PlayCollisionTest, PlayerBulletsMeetEnemiesAsATestOfEveryPairWould)
{
    PlayTask& stage = runningStage();
    // The fixed seed gives the same scene on each run, so a failure can be repeated.
    std::mt19937 random(11);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    // Enemies small and big, over the field and past its edges, some
    // dead, some higher up; bullets all over the field, some intangible.
    std::vector<LoggingEnemy*> enemies;
    for (int i = 0; i < 150; ++i) {
        // Six of the 150 enemies are much bigger than the rest, with centres that may lie far from
        // a bullet they still overlap. A search that looks just at enemies with nearby centres
        // would miss them.
        const double r = i % 25 == 0 ? uniform(60, 140) : uniform(1, 30);
        auto& e = add<LoggingEnemy>(stage.enemies, uniform(-40, 424), uniform(-40, 520), r);
        e.alive = i % 17 != 0;
        if (i % 13 == 0) e.z = 0.5;
        enemies.push_back(&e);
    }
    std::vector<Actor*> bullets;
    for (int i = 0; i < 300; ++i) {
        Actor& b = add<RecordingActor>(stage.playerBullets, uniform(5, 379), uniform(5, 475), uniform(1, 6),
            KindPlayerBullet);
        if (i % 11 == 0) b.intangibleTime = 3;
        bullets.push_back(&b);
    }
    // The plain answer, worked out before the update: bullets in list order, and for each bullet
    // the enemies in list order. The comparison below includes this order, so a faster search must
    // also report its hits in it. Taking the positions beforehand works because nothing in this
    // scene is given a speed and the enemies have no other enemy to move.
    std::vector<std::pair<int, int>> want;
    for (Actor* b : bullets) {
        if (b->intangibleTime != 0) continue;
        for (LoggingEnemy* e : enemies)
            if (e->alive && shapesOverlap(b->worldShape(), e->worldShape())) want.emplace_back(b->id, e->id);
    }
    // Guards against a scene so sparse that two nearly empty lists would agree.
    ASSERT_GT(want.size(), 200u) << "the scene should hold many hits";
    hitLog.clear();
    stage.update();
    EXPECT_EQ(hitLog, want);
}

// A hit may move other enemies: the bullet that made it meets them where
// they are now, in the enemies' order, as if every pair were tested.
TEST_F(PlayCollisionTest, EnemiesMovedByAHitAreMetWhereTheyAreNow)
{
    // In the first case bullet 0 hits the mover, which brings the other enemy onto the bullet
    // before its turn comes, so both are hit. In the second the other enemy stands earlier in the
    // list and was already passed as far away; bullet 1 then meets it first and the mover after
    // it. In the third the other enemy is gone before bullet 0 reaches it, and bullet 1 finds it
    // at 300, 300.
    struct Case {
        const char* what;
        bool moverFirst;                       // the enemy whose hit moves the other comes first in the list
        bool otherStartsNear;                  // the other enemy starts on the bullets' place
        bool secondBulletFar;                  // the second bullet waits far away instead
        std::vector<std::pair<int, int>> want; // (bullet 0/1, enemy 0 = mover / 1 = other)
    } cases[] = {
        {"a later enemy moved onto the bullet is hit by it", true, false, true, {{0, 0}, {0, 1}}},
        {"an earlier enemy moved onto the bullet waits for the next bullet", false, false, false,
            {{0, 0}, {1, 1}, {1, 0}}},
        {"a later enemy moved away is missed, and met far away", true, true, true, {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's stage with its enemies and bullets before a new one starts.
        task.reset();
        PlayTask& stage = runningStage();
        const double nearX = 100, nearY = 100, farX = 300, farY = 300;
        LoggingEnemy* mover = nullptr;
        LoggingEnemy* other = nullptr;
        auto addOther = [&] {
            other = &add<LoggingEnemy>(stage.enemies, c.otherStartsNear ? nearX : farX,
                c.otherStartsNear ? nearY : farY, 5.0);
        };
        // The order of adding is the order in the enemy list, which is what moverFirst varies.
        if (!c.moverFirst) addOther();
        mover = &add<LoggingEnemy>(stage.enemies, nearX, nearY, 5.0);
        if (c.moverFirst) addOther();
        mover->moves = other;
        mover->moveX = c.otherStartsNear ? farX : nearX;
        mover->moveY = c.otherStartsNear ? farY : nearY;
        const int b0 = add<RecordingActor>(stage.playerBullets, nearX, nearY, 2.0, KindPlayerBullet).id;
        const int b1 = add<RecordingActor>(stage.playerBullets, c.secondBulletFar ? farX : nearX,
            c.secondBulletFar ? farY : nearY, 2.0, KindPlayerBullet)
                           .id;
        // Ids exist only once the actors do, so the 0 and 1 of the table are turned into ids here.
        std::vector<std::pair<int, int>> want;
        for (auto [bullet, enemy] : c.want) want.emplace_back(bullet ? b1 : b0, enemy ? other->id : mover->id);
        hitLog.clear();
        stage.update();
        EXPECT_EQ(hitLog, want);
    }
}

TEST_F(PlayCollisionTest, EnemiesMovedByABulletScriptAreMetWhereTheyAreNow)
{
    PlayTask& stage = runningStage();
    auto& enemy = add<LoggingEnemy>(stage.enemies, 300.0, 300.0, 5.0);
    // Comes before the pusher and touches nothing; it has the stage handle one bullet while the
    // enemy is still at its old place.
    add<RecordingActor>(stage.playerBullets, 50.0, 450.0, 2.0, KindPlayerBullet);
    // The second bullet's step moves the enemy onto the third bullet.
    ASSERT_EQ(lua("function pusher_OnStep() tSet(target, 'x', 100); tSet(target, 'y', 100) end"), "");
    auto& pusher = add<Actor>(stage.playerBullets, 60.0, 450.0, 0.0, 0.0, 0, stage.script.get(), "pusher");
    pusher.kind = KindPlayerBullet;
    pusher.shape.radius = 2.0;
    const int third = add<RecordingActor>(stage.playerBullets, 100.0, 100.0, 2.0, KindPlayerBullet).id;
    // The script reads target when the pusher steps, so it must be set before the update. The
    // third bullet then finds the enemy at 100, 100; a position remembered from the start of the
    // pass would still be 300, 300 and give no hit.
    ASSERT_EQ(lua(("target = " + std::to_string(enemy.id)).c_str()), "");
    hitLog.clear();
    stage.update();
    EXPECT_EQ(hitLog, (std::vector<std::pair<int, int>>{{third, enemy.id}}));
}

TEST_F(PlayCollisionTest, PlayerLaserHitsEnemiesAndIsNeverRemovedForIt)
{
    PlayTask& stage = runningStage();
    Actor& laser = add<RecordingActor>(stage.playerLasers, 100.0, 100.0, 3.0, KindPlayerLaser);
    auto& enemy = add<RecordingActor>(stage.enemies, 105.0, 100.0, 8.0, KindEnemy);
    stage.update();
    stage.update();
    // One entry for each update: the laser stays in its list and hits again in the next frame.
    EXPECT_EQ(enemy.hitBy, (std::vector<int>{laser.id, laser.id}));
    EXPECT_EQ(stage.playerLasers.size(), 1u);
}

TEST_F(PlayCollisionTest, TankIsHitByTheFirstHazardOnly)
{
    PlayTask& stage = runningStage();
    FakeTank tank(200, 200, 1, 2, 2.0);
    tank.enter();
    tank.survivesHits = true;
    // Enemy and bullet both overlap the tank, each 1 away, so a single entry in hitBy shows that
    // the first hit ends the search.
    auto& enemy = add<RecordingActor>(stage.enemies, 201.0, 200.0, 8.0, KindEnemy);
    Actor& bullet = add<RecordingActor>(stage.enemyBullets, 199.0, 200.0, 2.0, KindEnemyBullet);
    stage.update();
    EXPECT_EQ(tank.hitBy, std::vector<int>{bullet.id}) << "bullets are tested before enemies";
    EXPECT_EQ(stage.tanks[1], &tank) << "a declined hit leaves the tank in the field";
    EXPECT_EQ(stage.playerShapes[1].centerDx, 200);

    bullet.intangibleTime = 10;
    stage.update();
    EXPECT_EQ(tank.hitBy.back(), enemy.id) << "an intangible bullet is passed over";

    enemy.intangibleTime = 10;
    tank.immortalTime = 5;
    tank.hitBy.clear();
    stage.update();
    EXPECT_TRUE(tank.hitBy.empty());

    // The bullet can hit again, and this time the tank does not decline the hit.
    tank.immortalTime = 0;
    bullet.intangibleTime = 0;
    tank.survivesHits = false;
    // Shows that the id was set until now, so the -1 below is a result of the loss.
    EXPECT_EQ(stage.playerIds[1], tank.id);
    stage.update();
    EXPECT_EQ(tank.lost, 1);
    EXPECT_EQ(stage.tanks[1], nullptr) << "the hit cost the tank";
    EXPECT_EQ(stage.playerIds[1], -1) << "scripts no longer find it";
    // Four updates, four steps: neither the hits nor the immortal frame cost the tank a step, and
    // it still stepped in the frame that took it.
    EXPECT_EQ(tank.steps, 4);
}

TEST_F(PlayCollisionTest, ImmortalTankStillPicksUpACaptiveAndLeavesByTheExit)
{
    PlayTask& stage = runningStage();
    FakeTank tank(150, 150, 0, 1, 2.0);
    tank.enter();
    tank.immortalTime = 100;
    // Lies right on the tank, so the empty hitBy below is due to its immortality and not to
    // distance.
    add<RecordingActor>(stage.enemyBullets, 150.0, 150.0, 4.0, KindEnemyBullet);
    auto& first = add<CaptiveActor>(stage.captives, 5, false, 151.0, 150.0, nullptr);
    auto& second = add<CaptiveActor>(stage.captives, 6, false, 149.0, 150.0, nullptr);
    // Both captives are 1 away and overlap the tank in the same frame; the first in the list is
    // the one taken.
    first.shape.radius = second.shape.radius = 4.0;
    stage.update();
    EXPECT_TRUE(tank.hitBy.empty());
    EXPECT_EQ(first.state, CaptiveActor::Carried);
    EXPECT_EQ(second.state, CaptiveActor::Waiting) << "a tank tows one captive";
    EXPECT_TRUE(tank.carryingCaptive);

    // The zone reaches from 140 to 160 on both axes, so the tank at 150 is still inside after
    // moving by 1.
    stage.map->addObstacle(140, 140, 20, 20, kMapExitZone);
    tank.vx = 1.0;
    stage.update();
    EXPECT_EQ(tank.exits, 1);
    EXPECT_EQ(stage.tanks[0], nullptr);
    EXPECT_EQ(stage.playerIds[0], -1) << "a tank that has left is not aimed at";
}

TEST_F(PlayCollisionTest, NoExitOnceTheStageHasEnded)
{
    PlayTask& stage = runningStage();
    FakeTank tank(150, 150, 0, 1, 2.0);
    tank.enter();
    // The zone covers the field from its corner to 384, 480, so the tank stands in it from the
    // start. With cleared set it must keep its slot all the same.
    stage.map->addObstacle(0, 0, 384, 480, kMapExitZone);
    stage.cleared = 1;
    stage.update();
    EXPECT_EQ(tank.exits, 0);
    EXPECT_EQ(stage.tanks[0], &tank);
}

TEST_F(PlayCollisionTest, RemovedBulletsLeaveAnEffectOneFrameLater)
{
    // The descriptor table is global, so the entry changed here is put back at the end for the
    // tests that follow.
    const EffectDescriptor saved = effectDescriptors[2];
    effectDescriptors[2].duration = 10;
    PlayTask& stage = runningStage();
    // Moves 4 to the right, from 383 to 387, and so past the field's edge at 384. The bullet below
    // goes from 100 to 101, into the wall.
    auto& leaving = add<Actor>(stage.enemyBullets, 383.0, 100.0, 0.0, 4.0, 0);
    auto& walled = add<Actor>(stage.enemyBullets, 100.0, 100.0, 0.0, 1.0, 0);
    leaving.z = walled.z = 0.0;
    stage.map->addObstacle(101, 0, 1, 480, kMapBlocksBullets);
    // The first update removes both bullets but just queues their effects; the second one turns
    // the queue into actors.
    stage.update();
    EXPECT_TRUE(stage.enemyBullets.empty());
    EXPECT_TRUE(stage.effects.empty());
    ASSERT_EQ(stage.spawnQueue.size(), 2u);
    EXPECT_EQ(stage.spawnQueue[0].listCode, ListEffects);
    stage.update();
    ASSERT_EQ(stage.effects.size(), 2u);
    EXPECT_NE(dynamic_cast<EffectActor*>(stage.effects[0].get()), nullptr);
    // The wall stood at 101, so 100 is the place before the blocked step, not the one inside the
    // wall.
    EXPECT_EQ(stage.effects[1]->x, 100.0) << "where the bullet was put back";
    effectDescriptors[2] = saved;
}

TEST_F(PlayCollisionTest, PlayerBulletsStoppedByWallsGetTheirVanishEvent)
{
    PlayTask& stage = runningStage();
    lua("bullet = tSpawn(2, 100, 100, 2, 'a'); piercing = tSpawn(2, 100, 120, 2, 'a')");
    // Lets the bullets go through one frame standing still before they get their speed. What that
    // frame logs is dropped when events is emptied below.
    stage.update();
    lua("tSet(bullet, 'vx', 2); tSet(piercing, 'vx', 2); tSet(piercing, 'immortal', 50)");
    stage.map->addObstacle(101, 0, 10, 480, kMapBlocksBullets);
    lua("events = ''");
    stage.update();
    // Both bullets step from 100 to 102, inside the wall. The first one's vanish event comes
    // before the second one's step, so a bullet is dealt with completely before the next has its
    // turn. The immortal bullet gets no vanish event, and the queue holds one effect for the one
    // removed.
    EXPECT_EQ(text("events"), "step0 vanish0:1 step1 ");
    EXPECT_EQ(stage.playerBullets.size(), 1u) << "a piercing bullet passes walls";
    EXPECT_EQ(stage.spawnQueue.size(), 1u);
}

TEST_F(PlayCollisionTest, WallsAndTerrainPushWalkersBack)
{
    PlayTask& stage = runningStage();
    // Speed 2 at 45 degrees is about 1.41 along each axis. That would put x at 101.41, inside the
    // wall, so x goes back to 100 while y keeps its new value of 101.41.
    auto& enemy = add<Actor>(stage.enemies, 100.0, 100.0, 45.0, 2.0, 0);
    stage.map->addObstacle(101, 0, 10, 480, kMapBlocksWalkers);
    stage.update();
    EXPECT_EQ(enemy.x, 100.0) << "blocked along x";
    EXPECT_GT(enemy.y, 101.0) << "still sliding along y";
    EXPECT_EQ(stage.enemies.size(), 1u) << "walls never remove a walker";
}

} // namespace
