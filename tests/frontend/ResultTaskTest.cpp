/*
 * Takes the result screen from the end of a game to the next scene request, one frame at a time.
 * The path is the continue offer, then the name entry, then the ranking table; the offer and the
 * entry are skipped when the game state rules them out, and accepting the offer goes straight to
 * the stage start. The helpers each run up to the phase they need before pressing keys, so a test
 * calls them in that order. The outcome is read from the recorded scene requests, the global game
 * state and the ranking tables.
 */
#include "frontend/ResultTask.h"
#include "frontend/FrontEndTestSupport.h"
#include "support/TempDir.h"

namespace {

class ResultTaskTest : public FrontEndTest {
protected:
    void SetUp() override
    {
        // The base set-up resets the game state, so it has to run before the game is started and
        // its values are changed.
        FrontEndTest::SetUp();
        startGame(NormalGame, 0);
        gameState.activePlayers = 1;
        gameState.stageIndex = 3;
    }
    bool frame(ResultTask& result, std::initializer_list<Key> held = {})
    {
        input(held);
        return result.update();
    }
    // Frames with no input until the result reaches `phase` (at most 500).
    void runTo(ResultTask& result, int phase)
    {
        for (int n = 0; n < 500 && result.phase != phase; ++n) frame(result);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_EQ(result.phase, phase);
    }
    // Answer the continue offer: yes (FireA) or no (down, then FireA).
    void answer(ResultTask& result, bool yes)
    {
        runTo(result, ResultTask::continueChoosing);
        if (!yes) {
            frame(result, {p1(BtnDown)});
            // The released frame ends the down press before FireA confirms the choice it moved to.
            frame(result);
        }
        frame(result, {p1(BtnFireA)});
    }
    // Type a name of letters from the first grid row and finish.
    void typeAndFinish(ResultTask& result, int player, const char* letters)
    {
        ASSERT_NE(result.nameEntry, nullptr);
        for (const char* c = letters; *c; ++c) {
            // The letters must all be in row 0, because only the column is moved. Stepping right
            // wraps, so player 2, who starts in column 15, reaches A with one step, and a letter
            // left of the cursor is found as well.
            while (nameGridAt(result.nameEntry->column[player], 0) != *c) {
                frame(result, {{player, BtnRight}});
                frame(result);
            }
            frame(result, {{player, BtnFireA}});
            frame(result);
        }
        frame(result, {{player, BtnStart}});
    }
    // Leave the ranking table at the end.
    void leaveTable(ResultTask& result)
    {
        runTo(result, ResultTask::tableShown);
        frame(result);
        EXPECT_TRUE(frame(result, {p2(BtnFireB)}));
        // The whole list is compared, so no other scene may have been asked for since it was last
        // empty.
        EXPECT_EQ(director.requests, (std::vector<SceneRequest>{{SceneLogo, 0, 0}}));
    }
    // As a member it exists before SetUp and lasts until after TearDown, so it covers everything
    // the result screen writes.
    TempDir dir;
};

TEST_F(ResultTaskTest, ContinuingRestartsTheStage)
{
    gameState.players[0].score = 77000;
    gameState.characterState[2] = CharLost;
    ResultTask result;
    EXPECT_EQ(ResultTask::current, &result);
    answer(result, true);
    bool done = false;
    for (int n = 0; n < 100 && !done; ++n) done = frame(result);
    ASSERT_TRUE(done);
    EXPECT_EQ(director.requests, (std::vector<SceneRequest>{{SceneStageStart, 0, 0}}));
    EXPECT_EQ(gameState.continuesLeft, 2);
    EXPECT_EQ(gameState.continuesUsed, 1);
    // The 77000 points are dropped and the score becomes continuesUsed, which is 1 after the first
    // continue.
    EXPECT_EQ(gameState.players[0].score, 1) << "a continue restarts the score at the continues used";
    EXPECT_EQ(gameState.characterState[2], CharWaiting);
    EXPECT_EQ(gameState.stageIndex, 3);
}

TEST_F(ResultTaskTest, DecliningLeadsToTheNameEntryAndTheEntryIsKeptAtOnce)
{
    gameState.players[0].score = 55000;
    ResultTask result;
    answer(result, false);
    runTo(result, ResultTask::naming);
    // Positions count from zero: five entries stay above 55000, so this is the sixth place. The
    // entries below move down one, which brings the old ninth, 20000, into slot 9.
    EXPECT_EQ(result.nameEntry->position, 5);
    EXPECT_FALSE(result.nameEntry->doubleEntry);
    typeAndFinish(result, 0, "MAP");
    frame(result); // registered
    // On disk before the result screen is even over: a crash later in the
    // run cannot lose it.
    auto bytes = readBytes("rank.dat");
    ASSERT_EQ(bytes.size(), kRankingFileSize);
    // Four bytes of magic number come first, then entries of 23 bytes, each starting with its
    // first name. Entry 5 is at 4 + 115 = 119, and the name takes nine bytes: eight characters
    // padded with blanks, and a zero. The expected string gives its length because it holds that
    // zero.
    const size_t at = 4 + 5 * 23;
    EXPECT_EQ(std::string(bytes.begin() + at, bytes.begin() + at + 9), std::string("MAP     \0", 9));
    EXPECT_EQ(rankingTables[0][5]->score, 55000);
    EXPECT_EQ(rankingTables[0][5]->stage, 3);
    EXPECT_EQ(rankingTables[0][9]->score, 20000) << "the old tenth is gone";
    leaveTable(result);
    EXPECT_EQ(result.table, 0);
}

TEST_F(ResultTaskTest, TwoPlayersEnterOneSharedEntryInTheDoubleTable)
{
    settings.expert = 1;
    startGame(NormalGame, 1);
    gameState.players[0].status = 1;
    gameState.activePlayers = 2;
    gameState.players[0].score = 300;
    gameState.players[1].score = 500;
    gameState.continuesLeft = 0; // no offer
    // A table low enough for 800 to enter.
    for (auto& e : rankingTables[3]) e->score = 100;
    ResultTask result;
    runTo(result, ResultTask::naming);
    EXPECT_TRUE(result.nameEntry->doubleEntry);
    // The two scores are added, 300 + 500, and entered as one.
    EXPECT_EQ(result.nameEntry->score, 800);
    // Player 2 finishes first on purpose: the names must still be stored by player, player 1's in
    // name1 and player 2's in name2, not in the order of finishing.
    typeAndFinish(result, 1, "AB");
    EXPECT_EQ(result.phase, ResultTask::naming) << "waits for both";
    typeAndFinish(result, 0, "C");
    runTo(result, ResultTask::tableShown);
    EXPECT_EQ(result.table, 3);
    const RankingEntry& top = *rankingTables[3][0];
    EXPECT_EQ(top.score, 800);
    EXPECT_EQ(std::string(top.name1), "C       ");
    EXPECT_EQ(std::string(top.name2), "AB      ");
}

TEST_F(ResultTaskTest, WhenThereIsNoOfferOrNoEntry)
{
    struct Case {
        const char* what;
        int continuesLeft, continuesUsed, stageIndex, score;
        bool extra;
        int listSize; // 0: the normal 20
        bool offered, named;
    };
    // An offer needs credits left and a stage still to play: stageIndex 1 in a list of one stage
    // is as finished as 20 of 20. A name needs a score that enters the table and no continue used;
    // the second and sixth rows differ in continuesUsed, and only the second is named.
    const Case cases[] = {
        {"continues left, stages remain", 3, 0, 3, 99000, false, 0, true, true},
        {"no credits", 0, 0, 3, 99000, false, 0, false, true},
        {"all twenty stages done", 3, 0, 20, 99000, false, 0, false, true},
        {"a stage list played to its end", 3, 0, 1, 99000, false, 1, false, true},
        {"the extra game", 3, 0, 1, 99000, true, 0, false, true},
        {"a game that used a continue", 0, 2, 3, 99000, false, 0, false, false},
        {"a score that would be eleventh", 0, 0, 3, 10000, false, 0, false, false},
    };
    for (const Case& c : cases) {
        // leaveTable compares the full list of requests, and scores entered by an earlier case
        // would shift the places, so both start afresh for each case.
        director.requests.clear();
        createDefaultRankings();
        startGame(c.extra ? ExtraGame : NormalGame, 0);
        if (c.listSize) gameState.stageList.resize(c.listSize);
        gameState.activePlayers = 1;
        gameState.continuesLeft = c.continuesLeft;
        gameState.continuesUsed = c.continuesUsed;
        gameState.stageIndex = c.stageIndex;
        gameState.players[0].score = c.score;
        ResultTask result;
        // Forty frames are enough for the prompt to appear if there is to be one.
        for (int n = 0; n < 40; ++n) frame(result);
        EXPECT_EQ(result.continuePrompt != nullptr, c.offered) << c.what;
        if (c.offered) answer(result, false);
        // Stops at whichever comes first, the name entry or the table; a case without an entry
        // goes directly to the table.
        for (int n = 0; n < 100 && !result.nameEntry && result.phase != ResultTask::tableShown; ++n) frame(result);
        EXPECT_EQ(result.nameEntry != nullptr, c.named) << c.what;
        if (c.named) typeAndFinish(result, 0, "A");
        leaveTable(result);
    }
}

TEST_F(ResultTaskTest, ThePlayerWhoEntersIsTheOneInTheGame)
{
    startGame(NormalGame, 1);
    gameState.activePlayers = 1;
    gameState.continuesLeft = 0;
    gameState.players[1].score = 95000;
    ResultTask result;
    runTo(result, ResultTask::naming);
    EXPECT_EQ(result.nameEntry->namingPlayer, 1);
    EXPECT_EQ(result.nameEntry->position, 1);
    typeAndFinish(result, 1, "P");
    runTo(result, ResultTask::tableShown);
    EXPECT_EQ(std::string(rankingTables[0][1]->name1), "P       ");
    // This is a single entry, so the name goes into name1 even though player 2 typed it, and name2
    // stays empty.
    EXPECT_EQ(rankingTables[0][1]->name2[0], 0);
}

TEST_F(ResultTaskTest, EveryKeyHeldAtOnce)
{
    gameState.players[0].score = 55000;
    ResultTask result;
    // Held through the fade-in: nothing counts as pressed later.
    for (int n = 0; n < 300; ++n) {
        inputEverything();
        ASSERT_FALSE(result.update());
    }
    EXPECT_EQ(result.phase, ResultTask::continueChoosing);
    // Pressed anew: up wins over down, FireA decides yes.
    input();
    result.update();
    bool done = false;
    for (int n = 0; n < 100 && !done; ++n) {
        inputEverything();
        done = result.update();
    }
    EXPECT_TRUE(done);
    // The keys stay down until the end, yet exactly one request is recorded.
    EXPECT_EQ(director.requests, (std::vector<SceneRequest>{{SceneStageStart, 0, 0}}));
}

} // namespace
