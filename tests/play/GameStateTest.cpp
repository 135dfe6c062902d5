/*
 * Checks the shared gameState that startGame and continueGame fill in, and the two caption lines
 * that stageCaptions makes from a stage index. The game tests reset the global settings first,
 * because the expert setting changes the result of startGame and would carry over from earlier
 * tests. The caption test needs no such reset, since it hands stageCaptions a GameState of its
 * own.
 */
#include "play/GameState.h"

#include "shell/Settings.h"

#include <gtest/gtest.h>

namespace {

TEST(GameState, NewGameStageListsAndCharacters)
{
    settings = Settings{};
    startGame(NormalGame, 1);
    ASSERT_EQ(gameState.stageList.size(), 20u);
    EXPECT_EQ(gameState.stageList.front(), "s/st11.lua");
    EXPECT_EQ(gameState.stageList[5], "s/st21.lua");
    EXPECT_EQ(gameState.stageList.back(), "s/st45.lua");
    EXPECT_EQ(gameState.players[1].status, 1);
    EXPECT_EQ(gameState.players[0].status, 0);
    EXPECT_EQ(gameState.extraMode, 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(gameState.characterState[i], i < 4 ? 1 : 0) << i;

    settings.expert = 1;
    startGame(NormalGame, 0);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(gameState.characterState[i], 1) << i;

    settings.expert = 0;
    // Expert is off again here, so the eight available characters must come from the extra mode
    // itself.
    startGame(ExtraGame, 0);
    EXPECT_EQ(gameState.stageList, (std::vector<std::string>{"s/stx1.lua", "s/stx2.lua"}));
    EXPECT_EQ(gameState.extraMode, 1);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(gameState.characterState[i], 1) << i;

    // A mode outside the enum must replace the previous list with an empty one, not keep the two
    // extra stages.
    startGame(static_cast<GameMode>(7), 0);
    EXPECT_TRUE(gameState.stageList.empty());
}

TEST(GameState, ContinueResetsScoresToContinuesUsed)
{
    settings = Settings{};
    startGame(NormalGame, 0);
    gameState.players[0].score = 5000;
    gameState.players[0].character = 2;
    gameState.players[0].status = 4;
    gameState.clearStreak = 3;
    gameState.characterState[1] = CharLost;
    // The expected scores of 1 are this count, given to both players, even the one whose score was
    // not touched here.
    gameState.continuesUsed = 1;
    gameState.continuesLeft = 2;
    continueGame();
    EXPECT_EQ(gameState.players[0].score, 1);
    EXPECT_EQ(gameState.players[1].score, 1);
    EXPECT_EQ(gameState.players[0].character, -1);
    EXPECT_EQ(gameState.players[0].status, 4);
    EXPECT_EQ(gameState.clearStreak, 0);
    EXPECT_EQ(gameState.characterState[1], CharWaiting);
}

TEST(GameState, Captions)
{
    struct Case {
        bool extra;
        int index;
        const char* first;
        const char* second;
    };
    // Each round has five stages: index 9 is 5 * 1 + 4, so round 2 and its last stage.
    const Case cases[] = {
        {false, 0, "ROUND 1", "STAGE 1"},
        {false, 9, "ROUND 2", "FINAL STAGE"},
        {false, 10, "ROUND 3", "STAGE 1"},
        {false, 19, "ROUND 4", "FINAL STAGE"},
        {true, 1, "EXTRA GAME", "STAGE 2"},
    };
    for (const Case& c : cases) {
        GameState state;
        state.extraMode = c.extra;
        state.stageIndex = c.index;
        std::string a, b;
        stageCaptions(state, a, b);
        EXPECT_EQ(a, c.first);
        EXPECT_EQ(b, c.second);
    }
}

} // namespace
