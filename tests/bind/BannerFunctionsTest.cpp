// startSpellCard, endSpellCard, lostSpellCard and isBombActive.

#include "play/SpellCardBanner.h"

#include "bind/FunctionSets.h"
#include "play/EntryFakeStage.h"
#include "play/PlayTask.h"
#include "script/ScriptTestSupport.h"
#include "shell/TaskList.h"
#include "support/FakeTank.h"
#include "world/FieldTank.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// Calls the spell card functions from Lua and reads the outcome off two banners, the score and the
// sounds played. The fixture swaps the base class's script host for one with the stage function
// set, and points the globals playerBanner and enemyBanner at banners it owns. The number of
// arguments picks the banner to start: two for the player's, five or six for the enemy's.
// endSpellCard goes by spawnSide instead.
class BannerFunctions : public ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // The base SetUp made this host; overwriting the pointer without destroying it first would
        // lose it.
        destroyScriptHost(host);
        host = createScriptHost(StageApi);
        playerBanner = player.get();
        enemyBanner = enemy.get();
    }
    void TearDown() override
    {
        player.reset();
        enemy.reset();
        taskList.destroyAll();
        ScriptTest::TearDown();
    }
    // Declared before the banners, so it is constructed before them and destroyed after them.
    EntryFakeStage stage;
    std::unique_ptr<SpellCardBanner> player{createPlayerBanner()};
    std::unique_ptr<SpellCardBanner> enemy{createEnemyBanner()};
};

TEST_F(BannerFunctions, StartSpellCardForms)
{
    run("startSpellCard(11.9, 12)");
    EXPECT_EQ(player->active, 1);
    EXPECT_EQ(player->nameSprite->image, 11) << "handles truncated";
    EXPECT_EQ(player->pictureSprite->image, 12);
    EXPECT_EQ(player->bonusShown, -1);
    EXPECT_EQ(enemy->active, 0);

    // Of the five numbers, the third is the bonus and the fourth its step.
    run("startSpellCard(3, 4, 50000, 100, 999)");
    EXPECT_EQ(enemy->active, 1);
    EXPECT_EQ(enemy->bonus, 50000);
    EXPECT_EQ(enemy->bonusStep, 100);
    EXPECT_EQ(enemy->bonusShown, 1);
    EXPECT_EQ(enemy->pictureSprite->x, 284.0);

    // The sixth number moves the picture's start: 284 - 40 = 244.
    run("startSpellCard(3, 4, 70000, 10, 0, -40)");
    EXPECT_EQ(enemy->bonus, 70000);
    EXPECT_EQ(enemy->pictureSprite->x, 244.0) << "the picture starts 40 to the left";
    EXPECT_EQ(enemy->nameSprite->x, 254.0) << "the name does not move";
}

TEST_F(BannerFunctions, StartSpellCardIgnoresEveryOtherCall)
{
    // Some of these have a count that fits neither form, others a fitting count with a wrong type.
    // Both kinds return without a Lua error, so a script goes on after them.
    const char* calls[] = {
        "startSpellCard()",
        "startSpellCard(1)",
        "startSpellCard(1, 2, 3)",
        "startSpellCard(1, 2, 3, 4)",
        "startSpellCard(1, 2, 3, 4, 5, 6, 7)",
        "startSpellCard(1, 2, 3, 4, 5, 6, 7, 8, 9)",
        "startSpellCard('1', 2)",
        "startSpellCard(1, nil)",
        "startSpellCard(1, 2, 3, 4, true)",
        "startSpellCard(1, 2, 3, 4, 5, {})",
        "startSpellCard(nil, nil, nil, nil, nil)",
    };
    for (const char* call : calls) {
        EXPECT_EQ(runLua(*host, call), "") << call;
        EXPECT_EQ(player->active, 0) << call;
        EXPECT_EQ(enemy->active, 0) << call;
    }
    playerBanner = enemyBanner = nullptr;
    run("startSpellCard(1, 2) startSpellCard(1, 2, 3, 4, 5)"); // no banners yet: nothing
}

TEST_F(BannerFunctions, EndAndLoseBySide)
{
    gameState.players[0].status = 4;
    gameState.activePlayers = 1;
    run("startSpellCard(1, 2) startSpellCard(1, 2, 900, 0, 0)");
    // Empties the list of sounds, so that the checks below see just what ending a card plays.
    EntryFakeStage::takeSounds();

    spawnSide = SpawnSide::player;
    run("endSpellCard()");
    EXPECT_EQ(player->active, 0);
    EXPECT_EQ(enemy->active, 1) << "a player's script ends the player's card";
    EXPECT_TRUE(EntryFakeStage::takeSounds().empty());

    spawnSide = SpawnSide::enemy;
    // The second call finds the card already ended: the score is 900, not 1800.
    run("endSpellCard() endSpellCard()");
    EXPECT_EQ(enemy->active, 0);
    EXPECT_EQ(gameState.players[0].score, 900);
    EXPECT_EQ(EntryFakeStage::takeSounds(), std::vector<int>{23}) << "once in a frame";

    run("startSpellCard(1, 2, 900, 0, 0) lostSpellCard() endSpellCard()");
    EXPECT_EQ(gameState.players[0].score, 900) << "a lost card pays nothing";
    enemyBanner = nullptr;
    run("lostSpellCard() endSpellCard()");
}

TEST_F(BannerFunctions, BombActiveWhileATankHasItsSpellCard)
{
    run("b = isBombActive()");
    run("assert(b == false)");

    PlayTask task((std::string(QTR_FIXTURES_DIR) + "/hud/quiet_stage.lua").c_str(), StageApi);
    FakeTank tank(100, 100, 1);
    tank.scriptState = host;
    task.tanks[1] = &tank;
    run("b = isBombActive()");
    run("assert(b == false)");
    // Defined before attachScript, so that the prefix "bomb" finds its event functions.
    run("function bomb_OnStart() end function bomb_OnVanish() end");
    currentActor = &tank;
    tank.attachScript("bomb");
    run("b = isBombActive()");
    run("assert(b == true)");
    tank.detachScript();
    // The tank is declared after the task and so is destroyed first; the slot is cleared so the
    // task keeps no pointer to it.
    task.tanks[1] = nullptr;
}

} // namespace
