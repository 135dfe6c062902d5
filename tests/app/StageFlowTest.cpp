// Scene codes 4, 5, 8, 9 and 10 and the spell-card payout they make.

#include "play/PlayTestSupport.h"

#include "app/StageFlow.h"
#include "frontend/EndingTask.h"
#include "play/SpellCardBanner.h"
#include "shell/FrameState.h"
#include "shell/SceneFlow.h"
#include "shell/TaskList.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using StageFlowTest = PlayTest;

// Clearing a stage has to tidy the crew, the players and the trail, and move stageIndex on by one,
// all inside the one changeScene call. A player at status 4 falls back to 1, while a player at 0
// stays out.
TEST_F(StageFlowTest, ClearedStageSettlesCharactersAndPlayers)
{
    // Every value from 0 to 5 appears. 2, 3 and 5 turn into 1, 4 turns into 0, and 0 and 1 stay as
    // they are.
    const int before[8] = {0, 1, 2, 3, 4, 5, 2, 4};
    const int after[8] = {0, 1, 1, 1, 0, 1, 1, 0};
    std::copy(std::begin(before), std::end(before), gameState.characterState);
    gameState.players[0].status = 4;
    gameState.players[1].status = 0;
    gameState.stageIndex = 3;
    trailMode = 1;
    changeScene(SceneStageCleared, 0, 0);
    for (int c = 0; c < 8; ++c) EXPECT_EQ(gameState.characterState[c], after[c]) << c;
    EXPECT_EQ(gameState.players[0].status, 1);
    EXPECT_EQ(gameState.players[1].status, 0);
    EXPECT_EQ(trailMode, 0);
    EXPECT_EQ(gameState.stageIndex, 4);
    EXPECT_EQ(pendingScene, SceneStageStart) << "the next stage waits until the old tasks are gone";
    EXPECT_TRUE(taskList.empty());
}

TEST_F(StageFlowTest, TheLastStageLeadsToTheEndingOrTheResult)
{
    TempDir dir;
    std::filesystem::create_directory("s");
    // The file holds just "--", an empty Lua comment, so the ending has a script that loads but
    // defines nothing.
    writeBytes("s/ed.lua", {'-', '-'});
    struct Case {
        GameMode mode;
        int scene;
    } cases[] = {{NormalGame, SceneEnding}, {ExtraGame, SceneResult}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        startGame(c.mode, 0);
        ASSERT_EQ(gameState.extraMode != 0, c.mode == ExtraGame);
        // Start on the last entry, so that clearing it moves stageIndex to size(), one past the
        // end, where no stage can be scheduled.
        gameState.stageIndex = static_cast<int>(gameState.stageList.size()) - 1;
        // Reset first, so that the scene read below must come from this call and not from
        // startGame or the previous case.
        lastSceneRequest = 0;
        changeScene(SceneStageCleared, 0, 0);
        EXPECT_EQ(gameState.stageIndex, static_cast<int>(gameState.stageList.size()));
        EXPECT_EQ(pendingScene, 0) << "no stage after the last one";
        EXPECT_EQ(lastSceneRequest, c.scene);
        // The normal game's ending; the extra game goes straight on to the result.
        EXPECT_EQ(endingTask != nullptr, c.mode == NormalGame);
        EXPECT_TRUE(!endingTask || taskList.contains(endingTask));
        // The first case leaves an ending task in the list. It has to go before the extra game,
        // which expects endingTask to be null.
        taskList.destroyAll();
    }
    // Any stage but the last leads on to the next one instead.
    startGame(NormalGame, 0);
    gameState.stageIndex = 0;
    lastSceneRequest = 0;
    changeScene(SceneStageCleared, 0, 0);
    EXPECT_EQ(lastSceneRequest, SceneStageCleared);
    EXPECT_EQ(pendingScene, SceneStageStart);
}

TEST_F(StageFlowTest, StageStartWithNoStageLeftMakesNothing)
{
    // One index below the list and two far up. 20 is also the first index past a new game's list,
    // which has 20 stages.
    for (int index : {-1, 20, 1000}) {
        gameState.stageIndex = index;
        changeScene(SceneStageStart, 0, 0);
        EXPECT_TRUE(taskList.empty()) << index;
        EXPECT_EQ(playTask, nullptr);
    }
}

TEST_F(StageFlowTest, UnassignedCodesChangeNothing)
{
    gameState.stageIndex = 2;
    // All the codes run before the checks, so an effect of any of them would show. The index 2 set
    // above is neither a default zero nor an end of the list.
    for (int code : {0, 6, 7, 12, -1, 1 << 20}) changeScene(code, 0, 0);
    EXPECT_TRUE(taskList.empty());
    EXPECT_EQ(pendingScene, 0);
    EXPECT_EQ(gameState.stageIndex, 2);
}

TEST_F(StageFlowTest, NewGameBuildsTheListAndStartsItsFirstStage)
{
    TempDir dir; // no s/st11.lua here
    // The start fails on the missing script, yet the checks below find the list and the players
    // set. This pins the order: both are filled in before the first stage is opened.
    EXPECT_THROW(changeScene(SceneNewGame, 0, 1), FatalEnd);
    EXPECT_EQ(trap.first.text, "ファイル s/st11.lua が見つかりませんでした");
    EXPECT_EQ(gameState.stageList.size(), 20u);
    EXPECT_EQ(gameState.players[1].status, 1);
    EXPECT_EQ(gameState.players[0].status, 0);
}

TEST_F(StageFlowTest, StageStartAppendsThePlayTask)
{
    gameState.stageList = {playFixture("quiet.lua")};
    changeScene(SceneStageStart, 0, 0);
    ASSERT_NE(playTask, nullptr);
    EXPECT_TRUE(taskList.contains(playTask));
    taskList.destroyAll();
    // Destroying the task must also clear the global pointer, or later code would reach a deleted
    // task through playTask.
    EXPECT_EQ(playTask, nullptr);
}

TEST_F(StageFlowTest, GameOverPaysRunningSpellCards)
{
    // The unique_ptrs own the banners; the two globals set below merely point at them.
    std::unique_ptr<SpellCardBanner> p(createPlayerBanner()), e(createEnemyBanner());
    SpellCardBanner& player = *p;
    SpellCardBanner& enemy = *e;
    playerBanner = &player;
    enemyBanner = &enemy;
    player.active = enemy.active = 1;
    player.bonus = 300;
    enemy.bonus = 12345;
    gameState.players[1].status = 1;
    gameState.activePlayers = 2;
    trailMode = 1;
    changeScene(SceneGameOver, 0, 0);
    // Each player gets a share of both banners, whichever side ran the card: 300 / 2 = 150, and
    // 12345 / 2 = 6172, rounded down to 6170.
    EXPECT_EQ(gameState.players[0].score, 150 + 6170);
    EXPECT_EQ(gameState.players[1].score, 150 + 6170);
    EXPECT_EQ(player.active + enemy.active, 0);
    EXPECT_EQ(trailMode, 0);
    EXPECT_EQ(pendingScene, 0);
}

// One row of the payout table: the banner and player state before the call, then the scores and
// the number of tasks expected after it.
struct PayCase {
    int bonus;
    uint8_t active;
    int status0, status1, activePlayers;
    int score0, score1;
    size_t popups;
};

TEST_F(StageFlowTest, SpellCardBonusSplit)
{
    // The bonus is divided by activePlayers and cut to tens: 12345 gives 6170 each for two players
    // and 12340 for one. A player at status 0 gets nothing, while one at status 3 is paid without
    // pop-ups.
    const PayCase cases[] = {
        // Pop-ups (two a player) only for a player in the field (status 4):
        // a waiting or choosing player's panel has its own lines there.
        {12345, 1, 1, 4, 2, 6170, 6170, 2},
        {12345, 1, 1, 0, 1, 12340, 0, 0},
        {12345, 1, 4, 0, 1, 12340, 0, 2},
        {12345, 1, 0, 3, 1, 0, 12340, 0},
        {12345, 1, 1, 1, 0, 0, 0, 0}, // nobody to share with: nothing paid
        {5, 1, 4, 0, 1, 0, 0, 2},     // rounded down to tens: a zero share is still announced
        {0, 1, 1, 1, 2, 0, 0, 0},
        {-40, 1, 1, 1, 2, 0, 0, 0},
        {12345, 0, 1, 1, 2, 0, 0, 0}, // no spell card running
    };
    for (const PayCase& c : cases) {
        SpellCardBanner banner({0, 0}, {0, 0}, {0, 0}, {0, 0});
        banner.active = c.active;
        banner.bonus = c.bonus;
        // Fresh records bring the scores back to their starting value, so each row checks one
        // payment and not a running total.
        gameState.players[0] = PlayerRecord{};
        gameState.players[1] = PlayerRecord{};
        gameState.players[0].status = c.status0;
        gameState.players[1].status = c.status1;
        gameState.activePlayers = c.activePlayers;
        // Pop-ups of the previous row must go first, because the size of the whole list is taken
        // as this row's pop-up count.
        taskList.destroyAll();
        paySpellCardBonus(&banner);
        EXPECT_EQ(gameState.players[0].score, c.score0) << c.bonus << "/" << c.activePlayers;
        EXPECT_EQ(gameState.players[1].score, c.score1) << c.bonus << "/" << c.activePlayers;
        EXPECT_EQ(taskList.size(), c.popups) << c.bonus << "/" << c.activePlayers;
        EXPECT_EQ(banner.active, 0);
        // A running card loses its bonus even when nothing was paid, as with -40 or with no active
        // players. A banner that was not running keeps its 12345.
        EXPECT_EQ(banner.bonus, c.active ? 0 : c.bonus);
    }
    // A null banner must be accepted; the test passes if the call simply returns.
    paySpellCardBonus(nullptr);
}

TEST_F(StageFlowTest, BonusPopupLivesItsFramesPlusOne)
{
    gameState.activePlayers = 1;
    gameState.players[0].status = 4; // in the field: its pop-ups show
    SpellCardBanner banner({0, 0}, {0, 0}, {0, 0}, {0, 0});
    banner.active = 1;
    banner.bonus = 100;
    paySpellCardBonus(&banner);
    int passes = 0;
    // The limit of 500 turns a pop-up that never ends into a failed count instead of a hang.
    while (!taskList.empty() && passes < 500) {
        taskList.runPass();
        ++passes;
    }
    EXPECT_EQ(passes, 101);
}

TEST_F(StageFlowTest, StartingAtAStageDropsTheFrontEnd)
{
    changeScene(SceneVersion, 0, 0);
    ASSERT_EQ(taskList.size(), 1u);
    std::string error;
    // With neither player chosen the start is refused and the reason goes into error. The second
    // argument stands for player 0 and the third for player 1, as the statuses after the next call
    // show.
    EXPECT_FALSE(startGameAtStage(playFixture("quiet.lua"), false, false, error));
    EXPECT_FALSE(error.empty());
    ASSERT_TRUE(startGameAtStage(playFixture("quiet.lua"), false, true, error));
    EXPECT_EQ(gameState.players[0].status, 0);
    EXPECT_EQ(gameState.players[1].status, 1);
    EXPECT_EQ(gameState.stageList, std::vector<std::string>{playFixture("quiet.lua")});
    ASSERT_NE(playTask, nullptr);
    // The version screen is still counted here: it leaves during the next pass, not inside
    // startGameAtStage, so the size drops by one only after runPass.
    const size_t withHolder = taskList.size();
    taskList.runPass();
    EXPECT_EQ(taskList.size(), withHolder - 1) << "the version screen is gone";
    EXPECT_TRUE(taskList.contains(playTask)) << "the stage runs";
}

TEST_F(StageFlowTest, StartingAtAStageAsTheExtraGameFreesTheWholeCrew)
{
    struct Case {
        bool extra;
        int freeCrew;
        const char* caption;
    };
    const Case cases[] = {{false, 4, "ROUND 1"}, {true, 8, "EXTRA GAME"}};
    for (const Case& c : cases) {
        std::string error;
        ASSERT_TRUE(startGameAtStage(playFixture("quiet.lua"), true, false, error, c.extra));
        EXPECT_EQ(gameState.extraMode, c.extra);
        int free = 0;
        // The comparison adds 1 for each waiting character: 4 in the normal game, 8 in the extra
        // game. The stage list is the same single file either way.
        for (int state : gameState.characterState) free += state == CharWaiting;
        EXPECT_EQ(free, c.freeCrew) << c.extra;
        std::string caption1, caption2;
        stageCaptions(gameState, caption1, caption2);
        EXPECT_EQ(caption1, c.caption);
        EXPECT_EQ(gameState.stageList, std::vector<std::string>{playFixture("quiet.lua")});
        taskList.destroyAll();
    }
}

} // namespace
