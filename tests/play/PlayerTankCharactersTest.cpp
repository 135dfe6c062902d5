// The eight shipped character scripts, each driven through a stage: it
// loads, declares its FireB choices, and its FireA, every FireB and its
// spell card run to their end and hurt an enemy in front of the tank.

#include "play/GameState.h"
#include "play/PlayTask.h"
#include "play/PlayerTank.h"
#include "play/SpellCardBanner.h"
#include "script/ScriptTestSupport.h"
#include "shell/Input.h"
#include "support/GameGlobals.h"
#include "support/TempDir.h"
#include "world/ActorTable.h"
#include "world/EnemyActor.h"
#include "world/ScriptContext.h"
#include "world/WalkPattern.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

constexpr double kEnemyLife = 1e9;

class PlayerTankCharactersTest : public GameGlobalsTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        inputSet = createInputSet();
        for (int& state : gameState.characterState) state = CharWaiting;
        gameState.players[0].status = 4;
        gameState.activePlayers = 1;
        playerBanner = createPlayerBanner();
        enemyBanner = createEnemyBanner();
    }
    void TearDown() override
    {
        play.reset();
        tank.reset();
        delete playerBanner;
        delete enemyBanner;
        playerBanner = enemyBanner = nullptr;
    }

    // One play update with these buttons of player 1 held.
    void frame(std::initializer_list<Button> held)
    {
        PlayerInput& in = *inputSet->players[0];
        for (int b = 0; b < kButtonCount; ++b) {
            bool on = false;
            for (Button h : held) on = on || h == b;
            in.held[b] = on ? in.held[b] + 1 : 0;
        }
        play->update();
        shotsSeen = shotsSeen || !play->playerBullets.empty() || !play->playerLasers.empty();
    }
    void idle(int frames)
    {
        for (int i = 0; i < frames; ++i) frame({});
    }
    // Fire, then wait (at most `limit` frames) until the weapon is done.
    void fireAndWait(std::initializer_list<Button> held, int limit)
    {
        frame(held);
        for (int i = 0; i < limit && (tank->weaponRunning() || tank->hasAttachedScript()); ++i) frame({});
        EXPECT_FALSE(tank->weaponRunning()) << "the weapon releases itself";
        EXPECT_FALSE(tank->hasAttachedScript()) << "the spell card releases itself";
        idle(45); // let the shots fly
    }

    FatalTrap trap;
    WalkPattern walk;
    std::unique_ptr<PlayerTank> tank;
    std::unique_ptr<PlayTask> play;
    EnemyActor* enemy = nullptr;
    bool shotsSeen = false;
};

TEST_P(PlayerTankCharactersTest, LoadsFiresEveryWeaponAndItsSpellCard)
{
    // The game's folder, where a character script finds the kit it loads.
    TempDir dir;
    dir.linkGameData();
    const std::string path = std::string(QTR_SOURCE_DIR) + "/data/s/" + GetParam() + ".lua";
    walk.directionCount = 8;
    tank = std::make_unique<PlayerTank>(&walk, path.c_str(), 0, 320, 420, 1.0);
    ASSERT_GE(tank->spells.size(), 2u) << "at least two FireB choices";
    for (const SpellEntry& s : tank->spells) EXPECT_FALSE(s.name.empty());

    play = std::make_unique<PlayTask>((std::string(QTR_FIXTURES_DIR) + "/tank/stage.lua").c_str());
    play->globalTimer = 60 * 60;
    // A sturdy target straight ahead of the tank's entry facing (up).
    play->enemies.push_back(std::make_unique<EnemyActor>(100, 220, 90, 0, &walk, play->script.get(), "probe"));
    enemy = static_cast<EnemyActor*>(play->enemies.back().get());
    enemy->shape.radius = 16;
    enemy->life = kEnemyLife;
    tank->tankStart(0);
    ASSERT_EQ(play->tanks[0], tank.get());

    fireAndWait({BtnFireA}, 60);
    EXPECT_TRUE(shotsSeen) << "FireA fires";
    for (size_t i = 0; i < tank->spells.size(); ++i) {
        SCOPED_TRACE(tank->spells[i].name);
        tank->selectedSpell = static_cast<int>(i);
        shotsSeen = false;
        fireAndWait({BtnFireB}, 200);
        EXPECT_TRUE(shotsSeen);
    }
    EXPECT_LT(enemy->life, kEnemyLife) << "something reached the enemy";

    const double before = enemy->life;
    frame({BtnFireA, BtnFireB});
    EXPECT_TRUE(tank->hasAttachedScript());
    EXPECT_TRUE(playerBanner->active) << "the card announces itself";
    EXPECT_FALSE(tank->spellReady());
    fireAndWait({}, 400);
    EXPECT_FALSE(playerBanner->active) << "and ends its banner";
    EXPECT_LT(enemy->life, before) << "the spell card hurts";
    EXPECT_EQ(gameState.characterState[0], CharInPlay);
    EXPECT_FALSE(trap.caught);
}

INSTANTIATE_TEST_SUITE_P(Shipped, PlayerTankCharactersTest,
    ::testing::Values("hazel", "juniper", "rowan", "tansy", "bryony", "yarrow", "linden",
        "myrtle"),
    [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
