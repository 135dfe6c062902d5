// The create* functions and the queries that look into the running stage,
// called from scripts in a real stage play task.

#include "bind/ApiTestSupport.h"
#include "bind/FunctionSets.h"
#include "play/PlayTask.h"
#include "script/ScriptTestSupport.h"
#include "shell/CommonAssets.h"
#include "support/GameGlobals.h"
#include "world/EnemyActor.h"
#include "world/LaserActor.h"
#include "world/PlayMap.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {
// Runs script calls inside a real PlayTask with one enemy as the acting creature. A create call
// gives back an id at once but leaves the actor in stage->spawnQueue; flushSpawnQueue then moves
// it to its list and raises its start events. Tests look at the queue through spawned(), or flush
// and look at the stage's lists.
class StageApiTest : public GameGlobalsTest {
protected:
    void SetUp() override
    {
        stage = std::make_unique<PlayTask>(fixturePath("spawn_stage.lua").c_str());
        // Borrowed from the stage, so it is valid only until TearDown resets the stage.
        host = stage->script.get();
        // createEnemy takes a walk pattern slot as its first argument and refuses an empty one, so
        // slot 0 must be filled before the first enemy is made. Slot 1 stays empty for
        // InvalidCalls.
        stage->walkPatterns[0] = std::make_unique<WalkPattern>();
        // An enemy at (100, 50) to fire from.
        const std::string id = eval("createEnemy(0, 100, 50, 10, 'foe')");
        stage->flushSpawnQueue();
        enemy = static_cast<EnemyActor*>(actorAt(std::stoi(id)));
        ASSERT_NE(enemy, nullptr);
        // The create functions and queries read this global for the actor on whose behalf the
        // script runs.
        currentActor = enemy;
        // The flush above has already run the enemy's start event, which writes to trace.
        run("trace = ''");
    }
    void TearDown() override { stage.reset(); }
    // Values come back as "%.10f"; ids as whole numbers.
    std::string eval(const std::string& expr) { return runChunk(*host, "return " + expr); }
    std::string evalText(const std::string& expr) { return evalLua(*host, expr); }
    std::string exec(const std::string& source) { return execLua(*host, source); }
    // A failed ASSERT here leaves only this helper; the calling test goes on.
    void run(const std::string& source) { ASSERT_EQ(exec(source), "") << source; }
    // The actor a create call made, and the list it waits for.
    Actor* spawned(const std::string& call, int* listCode = nullptr)
    {
        // Set on every call and left set afterwards. A test that wants no current actor must
        // therefore use eval, evalText or exec instead of this helper.
        currentActor = creator ? creator : enemy;
        const std::string id = eval(call);
        Actor* actor = nullptr;
        // Searches the queue and not the actor table, because the list code is stored only in the
        // queue entry. The actor must not have been flushed yet. The entry owns it, and the
        // returned pointer is only borrowed.
        for (const SpawnEntry& e : stage->spawnQueue)
            if (std::to_string(e.actor->id) == id) {
                actor = e.actor.get();
                if (listCode) *listCode = e.listCode;
            }
        // Does not stop the test: callers check for null themselves before they use the result. On
        // a miss listCode keeps its old value, which is why tests start it at -1.
        EXPECT_NE(actor, nullptr) << call << " gave " << id;
        return actor;
    }
    std::string trace() { return runChunk(*host, "return trace"); }

    FatalTrap trap;
    std::unique_ptr<PlayTask> stage;
    ScriptHost* host = nullptr;
    EnemyActor* enemy = nullptr;
    // The actor that spawned() acts for; null means the fixture's enemy. Tests point it at local
    // actors, so it must not be used after they are gone.
    Actor* creator = nullptr;
};

using SpawnApiTest = StageApiTest;
using StageQueryTest = StageApiTest;
} // namespace

TEST_F(SpawnApiTest, SimpleBulletFromAnEnemy)
{
    // The four numbers are image, angle, speed and appear time. The bullet starts at the enemy's
    // place, (100, 50).
    int list = -1;
    Actor* b = spawned("createSimpleBullet(0, 90, 2, 10)", &list);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(list, ListEnemyBullets);
    EXPECT_EQ(b->kind, KindEnemyBullet);
    EXPECT_EQ(b->x, 100.0);
    EXPECT_EQ(b->y, 50.0);
    // Angle 90 points down the screen, so the whole speed of 2 goes into vy. The cosine of 90
    // degrees is not exactly 0 in floating point, hence the tolerance for vx.
    EXPECT_NEAR(b->vx, 0.0, 1e-9);
    EXPECT_EQ(b->vy, 2.0);
    // The appear time is kept twice: as the time the bullet cannot be touched and as the length of
    // its appearing image.
    EXPECT_EQ(b->intangibleTime, 10);
    EXPECT_EQ(b->vars[kVarAppearTime], 10.0);
    EXPECT_EQ(b->vars[kVarAppearImage], bulletImages[15]);
    EXPECT_EQ(b->image, bulletImages[0]);
    EXPECT_EQ(b->shape.radius, 3.0);
    EXPECT_EQ(b->power, 1.0);
    EXPECT_EQ(b->parentId, enemy->id);
    // Without an event prefix the bullet raises no script events.
    EXPECT_FALSE(b->hasEvents());
    EXPECT_TRUE(stage->enemyBullets.empty()) << "it waits for the flush";

    const std::string id = std::to_string(b->id);
    // The id is already in the actor table although the bullet is in none of the stage's lists, so
    // a script can use it on the next line.
    EXPECT_EQ(evalText("getX(" + id + ") .. ',' .. getY(" + id + ")"), "100,50") << "readable at once";
    EXPECT_EQ(evalText("isAlive(" + id + ")"), "true");
    stage->flushSpawnQueue();
    ASSERT_EQ(stage->enemyBullets.size(), 1u);
}

TEST_F(SpawnApiTest, SimpleBulletArgumentLists)
{
    // Set away from 0 so that a height taken from the creator can be told from the default.
    enemy->z = 1.5;
    // Expected values for the short form (image, angle, speed, appear time) and the long one,
    // which has an offset after the image. With the enemy at (100, 50), the offset (5, 6) gives
    // (105, 56). A name may follow, and then the power. A single number after the short form is
    // the power, but after the long form it stands in the name's place, so the 9 leaves the power
    // at 1.
    struct Case {
        const char* call;
        double x, y, angle, speed;
        int appear;
        double power;
    } cases[] = {
        {"createSimpleBullet(0, 90, 2, 10)", 100, 50, 90, 2, 10, 1.0},
        {"createSimpleBullet(0, 90, 2, 10, 3)", 100, 50, 90, 2, 10, 3.0},
        {"createSimpleBullet(0, 90, 2, 10, 'name')", 100, 50, 90, 2, 10, 1.0},
        {"createSimpleBullet(0, 5, 6, 45, 3, 7.9)", 105, 56, 45, 3, 7, 1.0},
        {"createSimpleBullet(0, 90, 2, 10, 'name', 4)", 100, 50, 90, 2, 10, 4.0},
        {"createSimpleBullet(0, 5, 6, 45, 3, 7, 9)", 105, 56, 45, 3, 7, 1.0},
        {"createSimpleBullet(0, 5, 6, 45, 3, 7, 'name', 8)", 105, 56, 45, 3, 7, 8.0},
        {"createSimpleBullet(0, 5, 6, 45, 3, 7, 9, 8)", 105, 56, 45, 3, 7, 8.0},
    };
    for (const Case& c : cases) {
        Actor* b = spawned(c.call);
        ASSERT_NE(b, nullptr) << c.call;
        EXPECT_EQ(b->x, c.x) << c.call;
        EXPECT_EQ(b->y, c.y) << c.call;
        EXPECT_EQ(b->angle, c.angle) << c.call;
        EXPECT_EQ(b->speed, c.speed) << c.call;
        EXPECT_EQ(b->intangibleTime, c.appear) << c.call;
        EXPECT_EQ(b->power, c.power) << c.call;
        EXPECT_EQ(b->z, 1.5) << "bullets fly at their creator's height";
    }

    // A negative image -n names cell n of bulletImages, with the fraction dropped, so -10.7 means
    // cell 10. A positive number such as 57 is used as the image itself. Radius and appearing
    // image follow from the cell: cell 21 gives 7 and the image of cell 31, while cell 255 and
    // image 57 appear as themselves.
    struct Image {
        const char* call;
        int image;
        double radius;
        int flash;
    } images[] = {
        {"createSimpleBullet(-21, 0, 0, 0)", bulletImages[21], 7.0, bulletImages[31]},
        {"createSimpleBullet(-14, 0, 0, 0)", bulletImages[14], 16.0, bulletImages[15]},
        {"createSimpleBullet(-10.7, 0, 0, 0)", bulletImages[10], 0.0, bulletImages[15]},
        {"createSimpleBullet(-255, 0, 0, 0)", bulletImages[255], 0.0, bulletImages[255]},
        {"createSimpleBullet(57, 0, 0, 0)", 57, 4.0, 57},
    };
    for (const Image& c : images) {
        Actor* b = spawned(c.call);
        ASSERT_NE(b, nullptr) << c.call;
        EXPECT_EQ(b->image, c.image) << c.call;
        EXPECT_EQ(b->shape.radius, c.radius) << c.call;
        EXPECT_EQ(b->vars[kVarAppearImage], c.flash) << c.call;
    }
}

TEST_F(SpawnApiTest, ScriptedBulletsAndLasers)
{
    int list = -1;
    // The word "shot" is the prefix that ties the bullet to its event functions in the script.
    Actor* b = spawned("createBullet(-3, 90, 2, 5, 'shot')", &list);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(list, ListEnemyBullets);
    EXPECT_EQ(b->eventState, host);
    EXPECT_EQ(b->scriptState, host);
    EXPECT_EQ(b->eventPrefix->text(), "shot");
    // Unlike a simple bullet, a scripted one does not record the enemy as its parent.
    EXPECT_EQ(b->parentId, 0);
    EXPECT_EQ(b->shape.radius, 4.0);
    EXPECT_EQ(b->intangibleTime, 5);

    // The prefix comes last or is followed by one more value, which has no effect on the power
    // even when it is a number. An offset of -4 from the enemy's x of 100 gives 96. A number is
    // accepted as prefix and becomes text, as 42 shows.
    struct Case {
        const char* call;
        double x;
        const char* prefix;
    } bullets[] = {
        {"createBullet(0, 90, 2, 5, 'shot', 'name')", 100, "shot"},
        {"createBullet(0, -4, 0, 90, 2, 5, 'shot')", 96, "shot"},
        {"createBullet(0, -4, 0, 90, 2, 5, 'shot', 7)", 96, "shot"},
        {"createBullet(0, 90, 2, 5, 42)", 100, "42"},
    };
    for (const Case& c : bullets) {
        Actor* a = spawned(c.call);
        ASSERT_NE(a, nullptr) << c.call;
        EXPECT_EQ(a->x, c.x) << c.call;
        EXPECT_EQ(a->eventPrefix->text(), c.prefix) << c.call;
        EXPECT_EQ(a->power, 1.0) << c.call;
    }

    // Raised so that the laser's height of 0 below shows it is not copied from the creator.
    enemy->z = 2;
    // After the image come the offset, the two scales and the angle: (100, 50) plus (1, 2) gives
    // (101, 52). The cast relies on the laser functions creating a LaserActor.
    auto* laser = static_cast<LaserActor*>(spawned("createSimpleLaser(-13, 1, 2, 3, 0.5, 45)", &list));
    ASSERT_NE(laser, nullptr);
    EXPECT_EQ(list, ListEnemyLasers);
    EXPECT_EQ(laser->kind, KindEnemyLaser);
    EXPECT_EQ(laser->x, 101.0);
    EXPECT_EQ(laser->y, 52.0);
    EXPECT_EQ(laser->z, 0.0) << "lasers stay on the ground";
    EXPECT_EQ(laser->scaleX, 3.0);
    EXPECT_EQ(laser->scaleY, 0.5);
    EXPECT_EQ(laser->angle, 45.0);
    EXPECT_EQ(laser->heading, 45.0);
    EXPECT_EQ(laser->speed, 0.0);
    EXPECT_EQ(laser->blendMode, 1) << "column 13 of a simple laser blends by alpha";
    EXPECT_EQ(laser->parentId, enemy->id);
    EXPECT_EQ(laser->sourceImage, bulletImages[15]);

    // A null prefix marks a simple laser, which keeps the enemy as parent and has no events; a
    // scripted one has parent 0. The power follows the angle directly or comes after a name.
    // Column 13 gives blend mode 2 here, not 1, because these lasers are scripted.
    struct Laser {
        const char* call;
        double power;
        int blend;
        const char* prefix;
    } lasers[] = {
        {"createSimpleLaser(-12, 0, 0, 1, 1, 0, 6)", 6.0, 2, nullptr},
        {"createSimpleLaser(-12, 0, 0, 1, 1, 0, 'name')", 1.0, 2, nullptr},
        {"createSimpleLaser(-12, 0, 0, 1, 1, 0, 'name', 7)", 7.0, 2, nullptr},
        {"createLaser(-13, 0, 0, 1, 1, 0, 'beam')", 1.0, 2, "beam"},
        {"createLaser(-13, 0, 0, 1, 1, 0, 'beam', 'name')", 1.0, 2, "beam"},
    };
    for (const Laser& c : lasers) {
        Actor* a = spawned(c.call, &list);
        ASSERT_NE(a, nullptr) << c.call;
        EXPECT_EQ(list, ListEnemyLasers) << c.call;
        EXPECT_EQ(a->power, c.power) << c.call;
        EXPECT_EQ(a->blendMode, c.blend) << c.call;
        EXPECT_EQ(a->parentId, c.prefix ? 0 : enemy->id) << c.call;
        if (c.prefix) EXPECT_EQ(a->eventPrefix->text(), c.prefix) << c.call;
        else EXPECT_FALSE(a->hasEvents()) << c.call;
    }
}

TEST_F(SpawnApiTest, PlayerSideProjectiles)
{
    // A second script host, so that events bound to the tank's script can be told from events
    // bound to the stage's.
    ScriptHost* own = createScriptHost(StageApi);
    Actor tank(200, 300, 0);
    tank.kind = KindPlayerTank;
    tank.scriptState = own;
    tank.z = 1;
    Actor option(10, 10, 0);
    // The option belongs to the tank, and what it fires must carry the tank's id as master, not
    // its own.
    option.masterId = tank.id;
    spawnSide = SpawnSide::player;
    struct Case {
        Actor* from;
        const char* call;
        int list, kind, master;
        // -1 skips the shape checks, as for the lasers. The bullet radii are one more than on the
        // enemy side: cell 10 has 1 instead of 0, cell 21 has 8 instead of 7, and image 57 has 5
        // instead of 4.
        double radius;
    } cases[] = {
        {&tank, "createSimpleBullet(-10, 0, 0, 0)", ListPlayerBullets, KindPlayerBullet, tank.id, 1.0},
        {&tank, "createBullet(-21, 0, 0, 0, 'shot')", ListPlayerBullets, KindPlayerBullet, tank.id, 8.0},
        {&option, "createSimpleBullet(57, 0, 0, 0)", ListPlayerBullets, KindPlayerBullet, tank.id, 5.0},
        {&tank, "createSimpleLaser(0, 0, 0, 1, 1, 0)", ListPlayerLasers, KindPlayerLaser, tank.id, -1},
        {&option, "createLaser(0, 0, 0, 1, 1, 0, 'beam')", ListPlayerLasers, KindPlayerLaser, tank.id, -1},
    };
    for (const Case& c : cases) {
        // Makes spawned() act for the tank or the option instead of the enemy.
        creator = c.from;
        int list = -1;
        Actor* a = spawned(c.call, &list);
        ASSERT_NE(a, nullptr) << c.call;
        EXPECT_EQ(list, c.list) << c.call;
        EXPECT_EQ(a->kind, c.kind) << c.call;
        EXPECT_EQ(a->masterId, c.master) << c.call;
        if (c.radius >= 0) {
            EXPECT_EQ(a->shape.radius, c.radius) << c.call;
            EXPECT_DOUBLE_EQ(a->shape.zHeight, 0.5) << c.call;
        }
        // Only the scripted calls have a prefix. The laser fired by the option is compared with
        // the option's own scriptState, not the tank's.
        if (a->eventPrefix) {
            EXPECT_EQ(a->eventState, c.from->scriptState) << "events run in the creator's script: " << c.call;
        }
    }
    // Enemies and effects belong to the stage whichever side asks.
    creator = &tank;
    int list = -1;
    Actor* foe = spawned("createEnemy(0, 1, 2, 3, 'foe')", &list);
    ASSERT_NE(foe, nullptr);
    EXPECT_EQ(list, ListEnemies);
    // The tank made this enemy while the player side was active, yet its events run in the stage's
    // script and it has no master.
    EXPECT_EQ(foe->eventState, host);
    EXPECT_EQ(foe->masterId, 0);
    creator = nullptr;
    // Some queued actors still refer to the tank's script host, so they must go before it is
    // destroyed.
    stage->spawnQueue.clear();
    destroyScriptHost(own);
}

TEST_F(SpawnApiTest, EnemyArgumentLists)
{
    // The short form is slot, x, y, life and prefix, with angle 90 and speed 0 filled in; the long
    // form adds angle and speed before the life. Then come an optional parameter and, after it, a
    // height. The position is absolute, so (10, 20) stays as given although the creator is at
    // (100, 50). A slot of 0.9 counts as 0.
    struct Case {
        const char* call;
        double x, y, angle, speed, life, param, z;
    } cases[] = {
        {"createEnemy(0, 10, 20, 5, 'foe')", 10, 20, 90, 0, 5, 0, 0},
        {"createEnemy(0, 10, 20, 5, 'foe', 7)", 10, 20, 90, 0, 5, 7, 0},
        {"createEnemy(0, 10, 20, 45, 2, 5, 'foe')", 10, 20, 45, 2, 5, 0, 0},
        {"createEnemy(0, 10, 20, 45, 2, 5, 'foe', 7)", 10, 20, 45, 2, 5, 7, 0},
        {"createEnemy(0.9, 10, 20, 45, 2, 5, 'foe', 7, 1.5)", 10, 20, 45, 2, 5, 7, 1.5},
    };
    for (const Case& c : cases) {
        int list = -1;
        Actor* a = spawned(c.call, &list);
        ASSERT_NE(a, nullptr) << c.call;
        EXPECT_EQ(list, ListEnemies);
        EXPECT_EQ(a->kind, KindEnemy);
        EXPECT_EQ(a->x, c.x) << c.call;
        EXPECT_EQ(a->y, c.y) << c.call;
        EXPECT_EQ(a->angle, c.angle) << c.call;
        EXPECT_EQ(a->speed, c.speed) << c.call;
        EXPECT_EQ(a->life, c.life) << c.call;
        EXPECT_EQ(a->vars[kVarEnemyParam], c.param) << c.call;
        EXPECT_EQ(a->z, c.z) << c.call;
        // The heading stays 0 even when an angle of 45 is given.
        EXPECT_EQ(a->heading, 0.0) << c.call;
        EXPECT_EQ(a->eventPrefix->text(), "foe");
        EXPECT_EQ(a->eventState, host);
    }
    currentActor = nullptr;
    // Calls eval directly because spawned() would set a current actor again. A digit in the reply
    // stands for the id of the new enemy.
    EXPECT_NE(eval("createEnemy(0, 10, 20, 5, 'foe')").find_first_of("0123456789"), std::string::npos)
        << "stage events may create enemies";
}

TEST_F(SpawnApiTest, Effects)
{
    int list = -1;
    // Takes a number, x and y, with angle and speed as an optional pair. The position is absolute,
    // as for enemies.
    Actor* a = spawned("createEffect(2, 10, 20)", &list);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(list, ListEffects);
    EXPECT_EQ(a->kind, KindScriptEffect);
    EXPECT_EQ(a->x, 10.0);
    EXPECT_EQ(a->speed, 0.0);
    // Both values are cut towards zero, so -2.9 becomes -2 and not -3.
    a = spawned("createEffect(3, 10, 20, 45.9, -2.9)");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->angle, 45.0) << "whole degrees";
    EXPECT_EQ(a->speed, -2.0);
    currentActor = nullptr;
    EXPECT_EQ(evalText("type(createEffect(0, 1, 2))"), "number") << "no creator needed";
}

// A wrong argument list is an invalid call; a list that fits but names a
// cell, slot or effect outside its table is an index error.
TEST_F(SpawnApiTest, InvalidCalls)
{
    // The rows sit at the edges of the ranges: -256 is just past the last bullet cell, 64 just
    // past the last enemy slot and 4 just past the last effect. A number in quotes is not
    // converted, and a trailing nil counts as an argument instead of being treated as absent. An
    // empty enemy slot within the range is an invalid call, not an index error.
    const char* calls[][2] = {
        {"createSimpleBullet()", "invalid function call @ createSimpleBullet"},
        {"createSimpleBullet(0, 90, 2)", "invalid function call @ createSimpleBullet"},
        {"createSimpleBullet(0, 90, 2, '10')", "invalid function call @ createSimpleBullet"},
        {"createSimpleBullet(0, 90, 2, 10, {})", "invalid function call @ createSimpleBullet"},
        {"createSimpleBullet(0, 90, 2, 10, nil)", "invalid function call @ createSimpleBullet"},
        {"createSimpleBullet(0, 1, 2, 3, 4, 5, 6, 7, 8)", "invalid function call @ createSimpleBullet"},
        {"createSimpleBullet(-256, 90, 2, 10)", "index out of range @ createSimpleBullet"},
        {"createSimpleBullet(0/0, 90, 2, 10)", "index out of range @ createSimpleBullet"},
        {"createSimpleBullet(-1/0, 90, 2, 10)", "index out of range @ createSimpleBullet"},
        {"createBullet(0, 90, 2, 10)", "invalid function call @ createBullet"},
        {"createBullet(0, 90, 2, 10, {})", "invalid function call @ createBullet"},
        {"createBullet(0, 90, 2, 10, 'shot', 'a', 'b')", "invalid function call @ createBullet"},
        {"createBullet(-300, 90, 2, 10, 'shot')", "index out of range @ createBullet"},
        {"createSimpleLaser(0, 0, 0, 1, 1)", "invalid function call @ createSimpleLaser"},
        {"createSimpleLaser(0, 0, 0, 1, 1, 0, 'name', 'x')", "invalid function call @ createSimpleLaser"},
        {"createSimpleLaser(-1e308, 0, 0, 1, 1, 0)", "index out of range @ createSimpleLaser"},
        {"createLaser(0, 0, 0, 1, 1, 0)", "invalid function call @ createLaser"},
        {"createLaser(0, 0, 0, 1, 1, 0, 'beam', {})", "invalid function call @ createLaser"},
        {"createEnemy(0, 10, 20, 5)", "invalid function call @ createEnemy"},
        {"createEnemy(0, 10, 20, 5, {})", "invalid function call @ createEnemy"},
        {"createEnemy(0, 10, 20, 45, 2, 5, 'foe', 7, 1, 2)", "invalid function call @ createEnemy"},
        {"createEnemy(1, 10, 20, 5, 'foe')", "invalid function call @ createEnemy"}, // empty slot
        {"createEnemy(-1, 10, 20, 5, 'foe')", "index out of range @ createEnemy"},
        {"createEnemy(64, 10, 20, 5, 'foe')", "index out of range @ createEnemy"},
        {"createEnemy(0/0, 10, 20, 5, 'foe')", "index out of range @ createEnemy"},
        {"createEffect(0, 10, 20, 1)", "invalid function call @ createEffect"},
        {"createEffect(0, 10)", "invalid function call @ createEffect"},
        {"createEffect(4, 10, 20)", "index out of range @ createEffect"},
        {"createEffect(-1, 10, 20)", "index out of range @ createEffect"},
        {"createEffect('0', 10, 20)", "invalid function call @ createEffect"},
    };
    for (const auto& c : calls)
        EXPECT_EQ(exec(c[0]), std::string("error: ") + c[1]) << c[0];
    // A refused call must not leave an actor waiting.
    EXPECT_TRUE(stage->spawnQueue.empty());
}

TEST_F(SpawnApiTest, NoCreatorNoStageFullTable)
{
    // Bullets and lasers start from their creator and need one; enemies and effects do not, as the
    // tests above show.
    currentActor = nullptr;
    for (const char* name : {"createSimpleBullet(0, 0, 0, 0)", "createBullet(0, 0, 0, 0, 'shot')",
             "createSimpleLaser(0, 0, 0, 1, 1, 0)", "createLaser(0, 0, 0, 1, 1, 0, 'beam')"}) {
        const std::string call = name;
        // The expected message ends in the function's name, cut from the call before its bracket.
        EXPECT_EQ(exec(call), "error: specified actor isn't alive. @ " + call.substr(0, call.find('(')));
    }

    currentActor = enemy;
    // The global is put back before the table is filled below, since those calls must get past the
    // check for a running stage.
    PlayTask* running = playTask;
    playTask = nullptr;
    EXPECT_EQ(exec("createSimpleBullet(0, 0, 0, 0)"), "error: no stage is running @ createSimpleBullet");
    EXPECT_EQ(exec("createEnemy(0, 1, 2, 3, 'foe')"), "error: no stage is running @ createEnemy");
    EXPECT_EQ(exec("createEffect(0, 1, 2)"), "error: no stage is running @ createEffect");
    // The wrong argument list is reported even though no stage is running.
    EXPECT_EQ(exec("createEffect(0, 1)"), "error: invalid function call @ createEffect") << "the lists come first";
    playTask = running;

    // Fill every free slot with a stand-in, then ask for one more actor.
    static Actor* const standIn = reinterpret_cast<Actor*>(&trap);
    int filled = 0;
    while (allocateActorId(standIn) >= 0) ++filled;
    ASSERT_TRUE(actorTableFull());
    const char* calls[] = {"createSimpleBullet(0, 0, 0, 0)", "createBullet(0, 0, 0, 0, 'shot')",
        "createSimpleLaser(0, 0, 0, 1, 1, 0)", "createLaser(0, 0, 0, 1, 1, 0, 'beam')",
        "createEnemy(0, 1, 2, 3, 'foe')", "createEffect(0, 1, 2)"};
    // This message carries no function name, unlike the other errors here.
    for (const char* call : calls) EXPECT_EQ(exec(call), "error: too many actors") << call;
    EXPECT_TRUE(stage->spawnQueue.empty());
    for (int id = 0; id < kActorTableSize; ++id) releaseActorId(id, standIn);
    EXPECT_GT(filled, 60000);
    EXPECT_EQ(liveActorCount(), kActorTableSize - filled);
}

TEST_F(SpawnApiTest, TheFlushRaisesStartEvents)
{
    enemy->dropScript(); // the gunner below does the firing
    const std::string gunner = eval("createEnemy(0, 100, 100, 1, 'gunner')");
    stage->flushSpawnQueue();
    Actor* g = actorAt(std::stoi(gunner));
    ASSERT_NE(g, nullptr);
    // Taken before the gunner's update, so that a bullet added to the list directly during the
    // step would show.
    const size_t bullets = stage->enemyBullets.size();
    g->update(false);
    // The stage script keeps the id of the gunner's bullet in this global.
    const std::string fired = runChunk(*host, "return fired");
    EXPECT_EQ(stage->enemyBullets.size(), bullets) << "a bullet fired in a step waits for the flush";
    EXPECT_EQ(stage->spawnQueue.size(), 1u);
    // Drops what the gunner's own start wrote, so only the bullet's start events are compared.
    run("trace = ''");
    stage->flushSpawnQueue();
    EXPECT_EQ(trace(), "shot start " + fired + ";shot start " + fired + ";") << "bullets start twice";

    run("trace = ''");
    // The update above may leave another current actor, and the calls below need a living creator.
    currentActor = enemy;
    const std::string beam = eval("createLaser(0, 0, 0, 1, 1, 0, 'beam')");
    const std::string foe = eval("createEnemy(0, 1, 2, 3, 'foe')");
    const std::string breeder = eval("createBullet(0, 0, 0, 0, 'breeder')");
    const std::string quitter = eval("createBullet(0, 0, 0, 0, 'quitter')");
    const std::string orphan = eval("createBullet(0, 0, 0, 0, 'orphan')");
    stage->flushSpawnQueue();
    // The id of the bullet that the breeder's start event created while the flush was under way.
    const std::string bred = runChunk(*host, "return bred");
    // Actors start in the order they were created, and both starts of one actor come together. The
    // quitter shows only one start because it gives up its script in the first. The orphan adds
    // nothing to the trace. The bred bullet joined the queue last and so starts last.
    EXPECT_EQ(trace(), "beam start " + beam + ";foe start " + foe + ";foe start " + foe + ";breeder start " +
                           breeder + ";breeder start " + breeder + ";quitter start " + quitter + ";shot start " +
                           bred + ";shot start " + bred + ";")
        << "lasers once, enemies and bullets twice; a release ends the second; bred bullets join the same flush";
    EXPECT_TRUE(stage->spawnQueue.empty());
    EXPECT_EQ(runChunk(*host, "return parentSeen"), "0") << "iParent of a scripted bullet";
}

TEST_F(StageQueryTest, PlayerHandles)
{
    // Two tanks stand 10 away from the enemy at (100, 50), one below and one above, to force a
    // tie.
    Actor near(100, 60, 0), alsoNear(100, 40, 0), far(300, 300, 0);
    for (Actor* t : {&near, &alsoNear, &far}) t->kind = KindPlayerTank;
    stage->playerIds[0] = far.id;
    // The tied tank in slot 1 must win over the one in slot 2.
    stage->playerIds[1] = alsoNear.id;
    stage->playerIds[2] = near.id;
    stage->playerIds[3] = 999; // an empty slot is skipped
    const std::string n = std::to_string(near.id), a = std::to_string(alsoNear.id), f = std::to_string(far.id);
    // iPlayer gives back what the slot holds without asking whether that actor lives, hence 999. A
    // slot of 2.9 counts as 2. iNearestPlayer measures from the current actor, or from the actor
    // whose id is given.
    struct Case {
        std::string expr;
        std::string value;
    } cases[] = {
        {"iPlayer(0)", f},
        {"iPlayer(2.9)", n},
        {"iPlayer(3)", "999"},
        {"iNearestPlayer()", a},               // equal distances: the lower slot
        {"iNearestPlayer(" + n + ")", n},      // a tank is its own nearest
        {"iNearestPlayer(" + f + ", 'x')", f}, // further arguments are ignored
    };
    for (const Case& c : cases) EXPECT_EQ(eval(c.expr), c.value) << c.expr;

    // Slots run from 0 to 3. A reference id must be a real number: '1' and nil are invalid calls,
    // and nil does not fall back to the current actor. An id without an actor gives the error for
    // one that is not alive.
    struct Error {
        const char* call;
        const char* error;
    } errors[] = {
        {"iPlayer(4)", "index out of range @ iPlayer"},
        {"iPlayer(-1)", "index out of range @ iPlayer"},
        {"iPlayer(0/0)", "index out of range @ iPlayer"},
        {"iPlayer()", "bad argument #1 to `iPlayer' (bad argument)"},
        {"iNearestPlayer('1')", "invalid function call @ iNearestPlayer"},
        {"iNearestPlayer(nil)", "invalid function call @ iNearestPlayer"},
        {"iNearestPlayer(999)", "specified actor isn't alive. @ iNearestPlayer"},
        {"iNearestEnemy({})", "invalid function call @ iNearestEnemy"},
        {"iNearestEnemy(-1)", "specified actor isn't alive. @ iNearestEnemy"},
    };
    for (const Error& e : errors) EXPECT_EQ(exec(e.call), std::string("error: ") + e.error) << e.call;

    // With no player in the four slots, the search gives -1, and iPlayer hands on the -1 stored
    // there.
    for (int& id : stage->playerIds) id = -1;
    EXPECT_EQ(eval("iNearestPlayer()"), "-1");
    EXPECT_EQ(eval("iPlayer(1)"), "-1");
}

TEST_F(StageQueryTest, NearestEnemy)
{
    // Creates the enemies as stage events would, without a creator.
    currentActor = nullptr;
    // The first two enemies are 30 away from the fixture's enemy at (100, 50), on opposite sides,
    // so the order of creation decides.
    const std::string a = eval("createEnemy(0, 100, 80, 1, 'foe')");
    const std::string b = eval("createEnemy(0, 100, 20, 1, 'foe')");
    const std::string c = eval("createEnemy(0, 300, 300, 1, 'foe')");
    // The search goes through stage->enemies, which holds the new enemies only after the flush.
    stage->flushSpawnQueue();
    currentActor = enemy;
    const std::string self = std::to_string(enemy->id);
    EXPECT_EQ(eval("iNearestEnemy()"), a) << "never itself; ties keep the earlier enemy";
    EXPECT_EQ(eval("iNearestEnemy(" + c + ")"), a);
    // From (100, 20) the fixture's enemy is 30 away and the first new one 60.
    EXPECT_EQ(eval("iNearestEnemy(" + b + ")"), self);
    Actor bystander(290, 290, 0);
    EXPECT_EQ(eval("iNearestEnemy(" + std::to_string(bystander.id) + ")"), c) << "any actor can be the reference";
    // Clearing also removes the fixture's enemy, which is the current actor, so the next query
    // names the bystander as its reference.
    stage->enemies.clear();
    EXPECT_EQ(eval("iNearestEnemy(" + std::to_string(bystander.id) + ")"), "-1");
}

TEST_F(StageQueryTest, MapAltitude)
{
    PlayMap& map = *stage->map;
    // Heights are stored in tenths: 25 reads back as 2.5 and -56 as -5.6.
    map.setHeightAt(0, 479, 25);
    map.setHeightAt(100, 50, -56);
    map.setHeightAt(383, 10, 127);
    map.setHeightAt(383, 479, 42);
    map.setHeightAt(0, 0, -1);
    Actor lifted(383.9, 10.5, 0);
    // Two numbers are a position, one is an actor id, and none means the current actor, here at
    // (100, 50). Fractions are dropped and positions outside the map are moved to its nearest
    // edge, so (-5, 1000) reads cell (0, 479) and gives 2.5. NaN and minus infinity end in cell 0.
    struct Case {
        std::string expr;
        const char* value;
    } cases[] = {
        {"getMapAltitude(-5, 1000)", "2.5000000000"},
        {"getMapAltitude(0.9, 479.9)", "2.5000000000"},
        {"getMapAltitude()", "-5.6000000000"},
        {"getMapAltitude(" + std::to_string(lifted.id) + ")", "12.7000000000"},
        {"getMapAltitude(1000, 10)", "12.7000000000"},
        {"getMapAltitude(5, 5)", "0.0000000000"},
        {"getMapAltitude(1e300, 1e12)", "4.2000000000"}, // huge values land on the last cell
        {"getMapAltitude(0/0, -1/0)", "-0.1000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(evalText(c.expr), c.value) << c.expr;
    // A wrong type gets the same message as a surplus argument, and a number in quotes is a wrong
    // type. Only a well-formed call with an unknown id reports the actor.
    const char* errors[][2] = {
        {"getMapAltitude('a', 1)", "too many arguments"},
        {"getMapAltitude(1, nil)", "too many arguments"},
        {"getMapAltitude({})", "too many arguments"},
        {"getMapAltitude('1')", "too many arguments"},
        {"getMapAltitude(1, 2, 3)", "too many arguments"},
        {"getMapAltitude(999)", "specified actor isn't alive. @ getMapAltitude"},
        {"getMapAltitude(-1)", "specified actor isn't alive. @ getMapAltitude"},
    };
    for (const auto& e : errors) EXPECT_EQ(exec(e[0]), std::string("error: ") + e[1]) << e[0];
}

TEST_F(StageQueryTest, EnemyOnlySwitchesAndClearingFire)
{
    // Each row that must switch off follows one that switched on, so a false result cannot be left
    // over from the start. Only a real true switches on: 1 and a missing argument switch off.
    struct Case {
        const char* call;
        bool on;
    } cases[] = {
        {"setRaiseOnDeadEvent(true)", true},
        {"setRaiseOnDeadEvent()", false},
        {"setRaiseOnDeadEvent(true)", true},
        {"setRaiseOnDeadEvent(1)", false},
        {"setRaiseOnDeadEvent(true)", true},
        {"setRaiseOnDeadEvent(false)", false},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(exec(c.call), "") << c.call;
        EXPECT_EQ(enemy->raiseOnDead, c.on) << c.call;
    }
    run("setNoEnemyCountFlag(true)");
    EXPECT_TRUE(enemy->noEnemyCount);

    const std::string bullet = eval("createSimpleBullet(0, 0, 0, 0)");
    eval("createSimpleLaser(0, 0, 0, 1, 1, 0)");
    // The bullet and the laser must be in the stage's lists before they can be cleared.
    stage->flushSpawnQueue();
    // Makes a bullet the current actor to see how calls meant for enemies treat other kinds.
    currentActor = actorAt(std::stoi(bullet));
    EXPECT_EQ(exec("setRaiseOnDeadEvent(true)"), "error: 'OnDead' event can only apply to enemy.");
    EXPECT_EQ(exec("setRaiseOnDeadEvent()"), "error: 'OnDead' event can only apply to enemy.");
    EXPECT_EQ(exec("setNoEnemyCountFlag(true)"), "") << "other kinds: nothing";

    // Switches sides for one bullet only, so that a player's bullet is present while enemy fire is
    // cleared.
    spawnSide = SpawnSide::player;
    eval("createSimpleBullet(0, 0, 0, 0)");
    spawnSide = SpawnSide::enemy;
    stage->flushSpawnQueue();
    run("deleteAllEnemyBullets()");
    // The bullets and lasers are still in their lists, because clearing only marks them as
    // vanishing. The size checks must stop the test on failure, since the lines below read the
    // first element.
    ASSERT_EQ(stage->enemyBullets.size(), 1u);
    ASSERT_EQ(stage->enemyLasers.size(), 1u);
    ASSERT_EQ(stage->playerBullets.size(), 1u);
    EXPECT_TRUE(stage->enemyBullets[0]->vanishing);
    EXPECT_TRUE(stage->enemyLasers[0]->vanishing);
    EXPECT_FALSE(stage->playerBullets[0]->vanishing);
    // The enemy that fired stays, as does the player's bullet.
    EXPECT_FALSE(enemy->vanishing);
}
