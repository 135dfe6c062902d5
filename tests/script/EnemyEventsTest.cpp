// Enemy deaths through the script: the direct death's _OnVanish and the
// death that waits for "_OnDead".

#include "play/GameState.h"
#include "script/ScriptTestSupport.h"
#include "world/EnemyActor.h"
#include "world/WalkPattern.h"
#include "world/WorldTestSupport.h"

#include <gtest/gtest.h>

// Kills an enemy with a player's bullet and checks what the script is told and what the player is
// paid. The functions loaded from events.lua write a global trace, which fixes the order of the
// events. Without raiseOnDead the hit itself raises the vanish event; with it the enemy lives on,
// and the score and the enemy count change only once the script agrees.
class EnemyEventsTest : public ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ASSERT_TRUE(loadScriptFile(*host, fixturePath("events.lua").c_str()));
        gameState.players[0] = PlayerRecord{};
        tank = std::make_unique<FakeTank>(0, 0, 0);
        pattern.directionCount = 1;
    }
    void TearDown() override
    {
        tank.reset();
        ScriptTest::TearDown();
    }
    std::unique_ptr<Actor> shot()
    {
        // Reads tank->id, so the tank must exist before a shot is made.
        auto b = std::make_unique<Actor>(0, 0, 0, 0, 0);
        b->kind = KindPlayerBullet;
        b->masterId = tank->id;
        return b;
    }

    FakeStage stage;
    WalkPattern pattern;
    std::unique_ptr<FakeTank> tank;
};

TEST_F(EnemyEventsTest, DirectDeathRaisesVanishWithReasonTwoOnTheEnemySide)
{
    EnemyActor e(100, 100, 90, 0, &pattern, host, "boss");
    // Starting on the player's side makes the switch visible: the event must see side 0, and the
    // old side must come back.
    spawnSide = SpawnSide::player;
    auto b = shot();
    e.hit(*b);
    EXPECT_EQ(luaString(*host, "trace"), "boss vanish 2 side 0;");
    EXPECT_EQ(spawnSide, SpawnSide::player) << "restored after the event";
    EXPECT_FALSE(e.eventPrefix);
    EXPECT_TRUE(e.update(true));
    EXPECT_EQ(luaString(*host, "trace"), "boss vanish 2 side 0;") << "no second _OnVanish";
}

TEST_F(EnemyEventsTest, DeathWaitsForOnDead)
{
    EnemyActor e(100, 100, 90, 0, &pattern, host, "boss");
    e.raiseOnDead = true;
    e.score = 300;
    auto b = shot();
    e.hit(*b);
    EXPECT_TRUE(e.alive);
    EXPECT_FALSE(e.vanishing);
    EXPECT_EQ(e.killerSlot, 0);
    EXPECT_EQ(gameState.players[0].score, 0) << "a lethal hit pays nothing yet";
    EXPECT_EQ(stage.enemyCount, 10);
    EXPECT_TRUE(stage.effects.empty());

    // Two updates leave "dead;boss step;" twice; with bossDies set, the third leaves "dead;" and
    // then the vanish.
    EXPECT_FALSE(e.update(true));
    EXPECT_FALSE(e.update(true));
    run("bossDies = true");
    EXPECT_TRUE(e.update(true));
    EXPECT_EQ(luaString(*host, "trace"), "dead;boss step;dead;boss step;dead;boss vanish 2 side 0;");
    EXPECT_FALSE(e.alive);
    EXPECT_EQ(gameState.players[0].score, 300);
    EXPECT_DOUBLE_EQ(gameState.players[0].contribution, 1.0);
    EXPECT_EQ(stage.enemyCount, 9);
    EXPECT_TRUE(stage.effects.empty()) << "the script makes its own effect";
}
