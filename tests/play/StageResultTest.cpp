// The stage result: its bonus rules as a table of situations, the task's
// effect on the game state, its lifetime and its hand-over to the stage.

#include "platform/Kit.h"
#include "platform/KitTesting.h"
#include "play/PlayTestSupport.h"
#include "support/Pixels.h"
#include "play/StageResultTask.h"
#include "shell/Draw.h"
#include "shell/Input.h"
#include "shell/Language.h"
#include "shell/TaskList.h"
#include "support/TempDir.h"
#include "support/TextLayout.h"

#include <gtest/gtest.h>

namespace {

// The stage result is tested in three layers. A table feeds computeStageBonus, which works on
// plain numbers alone; then StageResultTask is built inside a running stage, where its constructor
// reads the stage and gameState and pays the scores, and update() counts frames until it closes
// the stage; last, draw() is checked by pixels and by recorded text boxes. A stage must be
// started, and its counts set, before the task is constructed, because the payment happens right
// there.
struct BonusCase {
    const char* what;
    // In order: enemies left, characters still waiting, frames on the clock, the streak before
    // this stage, then status and contribution for each player.
    StageBonusInput in;
    int clearStreak, stayFriends, gained, time;
    // soloPlayer is 0 unless player 2 is alone in the game. winner is -1 without a contest, 0 or 1
    // for a player and 2 for a draw.
    int playerCount, soloPlayer, winner;
    int bonus0, bonus1;
    // Shares are percentages with one decimal, and both stay 0 unless two players are in the game
    // and somebody contributed.
    double share0, share1;
};

// The money follows the exact ratio and not the rounded share. With 1.0 against 2.0 of 10000,
// player 2 gets 6666, cut to 6660, plus 100000 for winning, while the share reads 66.7. The gained
// bonus is 10000 times the new streak, so a streak of 2 that becomes 3 pays 30000.
TEST(StageResult, BonusRules)
{
    // status: 0 absent, anything else in the game; contributions per player.
    const BonusCase cases[] = {
        {"cleared by exits while enemies remain: only the time bonus, the streak ends",
            {3, 2, 600, 2, {1, 0}, {4.0, 0.0}}, 0, 0, 0, 1000, 1, 0, -1, 1000, 0, 0.0, 0.0},
        {"third stage in a row won by destroying everything, two never sent in",
            {0, 2, 0, 2, {4, 0}, {}}, 3, 20000, 30000, 0, 1, 0, -1, 50000, 0, 0.0, 0.0},
        {"3599 frames left count 59 whole seconds",
            {1, 0, 3599, 0, {1, 0}, {}}, 0, 0, 0, 5900, 1, 0, -1, 5900, 0, 0.0, 0.0},
        {"a negative clock pays nothing",
            {1, 0, -59, 0, {1, 0}, {}}, 0, 0, 0, 0, 1, 0, -1, 0, 0, 0.0, 0.0},
        {"only player 2 in the game",
            {0, 1, 120, 0, {0, 4}, {0.0, 9.0}}, 1, 10000, 10000, 200, 1, 1, -1, 0, 20200, 0.0, 0.0},
        {"nobody in the game: nothing paid",
            {0, 0, 60, 0, {0, 0}, {}}, 1, 0, 10000, 100, 0, 0, -1, 0, 0, 0.0, 0.0},
        {"3.0 against 1.0 of 10000: 75/25 and the winner's 100000",
            {1, 0, 6000, 0, {4, 4}, {3.0, 1.0}}, 0, 0, 0, 10000, 2, 0, 0, 107500, 2500, 75.0, 25.0},
        {"1.0 against 2.0: the second share is 100 minus the first",
            {1, 0, 6000, 0, {4, 1}, {1.0, 2.0}}, 0, 0, 0, 10000, 2, 0, 1, 3330, 106660, 33.3, 66.7},
        {"nobody contributed: a draw and nothing at all, not even the time bonus",
            {0, 3, 6000, 0, {1, 1}, {0.0, 0.0}}, 1, 30000, 10000, 10000, 2, 0, 2, 0, 0, 0.0, 0.0},
        {"equal contributions: a draw that still shares the total",
            {1, 0, 600, 0, {4, 4}, {2.5, 2.5}}, 0, 0, 0, 1000, 2, 0, 2, 500, 500, 50.0, 50.0},
        {"bonuses go down to a multiple of 10",
            {1, 0, 60, 0, {4, 4}, {1.0, 0.1}}, 0, 0, 0, 100, 2, 0, 0, 100090, 0, 90.9, 9.1},
    };
    for (const BonusCase& c : cases) {
        SCOPED_TRACE(c.what);
        const StageBonus b = computeStageBonus(c.in);
        EXPECT_EQ(b.clearStreak, c.clearStreak);
        EXPECT_EQ(b.stayFriendsBonus, c.stayFriends);
        EXPECT_EQ(b.gainedBonus, c.gained);
        EXPECT_EQ(b.timeBonus, c.time);
        EXPECT_EQ(b.playerCount, c.playerCount);
        EXPECT_EQ(b.soloPlayer, c.soloPlayer);
        EXPECT_EQ(b.winner, c.winner);
        EXPECT_EQ(b.bonus[0], c.bonus0);
        EXPECT_EQ(b.bonus[1], c.bonus1);
        // Values such as 33.3 have no exact binary form, so the shares are compared with a tiny
        // tolerance.
        EXPECT_NEAR(b.share[0], c.share0, 1e-9);
        EXPECT_NEAR(b.share[1], c.share1, 1e-9);
    }
}

// Here the sum is compared exactly. That can hold because the second share is taken as 100 minus
// the first; two shares rounded on their own could add up to 99.9 or 100.1.
TEST(StageResult, SharesAlwaysAddUpToAHundred)
{
    for (double c1 : {0.1, 1.0, 2.3, 7.0, 13.7})
        for (double c2 : {0.1, 0.9, 3.3, 11.0}) {
            const StageBonus b = computeStageBonus({1, 0, 600, 0, {4, 4}, {c1, c2}});
            EXPECT_EQ(b.share[0] + b.share[1], 100.0) << c1 << " " << c2;
        }
}

TEST(StageResult, HugeNumbersStayDefined)
{
    // Scripts may set any timer; streaks grow without bound in a long run.
    const StageBonus b = computeStageBonus({0, 2147483647, 2147483647, 2147483647, {4, 4}, {1e300, 1e-300}});
    EXPECT_EQ(b.winner, 0);
    // With no enemies left the streak goes up by one, and from the largest int it has to wrap to
    // the smallest instead of overflowing. The value is written as a subtraction because
    // 2147483648 does not fit an int.
    EXPECT_EQ(b.clearStreak, -2147483647 - 1);
}

// The task inside a running stage.
class StageResultTaskTest : public PlayTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first and the input set after it; TearDown undoes them in
        // reverse. The task asks for the players' buttons, so tests that update it need the set.
        PlayTest::SetUp();
        inputSet = createInputSet();
    }
    void TearDown() override
    {
        inputSet.reset();
        PlayTest::TearDown();
    }
};

TEST_F(StageResultTaskTest, ClearFormPaysAtOnce)
{
    PlayTask& stage = startStage();
    stage.enemyCount = 0;
    stage.waitingCount = 2;
    stage.globalTimer = 3599;
    gameState.clearStreak = 2;
    gameState.players[0] = PlayerRecord{1000, 3.0, 0, 4};
    gameState.players[1] = PlayerRecord{50, 1.0, 1, 4};

    // Every input has to be in place by now: the constructor computes and pays, and no update() is
    // needed for the scores below.
    StageResultTask result(true);
    // The clear form is stored as -1 and the defeat form as 0, so test this field against 0 and
    // never against 1.
    EXPECT_EQ(result.isClear, -1);
    EXPECT_EQ(gameState.clearStreak, 3);
    // The streak is raised before it is used: 2 becomes 3, and 3 * 10000 is paid.
    EXPECT_EQ(result.gainedBonus, 30000);
    EXPECT_EQ(result.stayFriendsBonus, 20000);
    EXPECT_EQ(result.timeBonus, 5900);
    // total 55900 split 3:1 = 41925 -> 41920 and 13975 -> 13970; player 1 wins.
    EXPECT_EQ(result.bonus[0], 141920);
    EXPECT_EQ(result.bonus[1], 13970);
    EXPECT_EQ(result.winner, 0);
    EXPECT_EQ(result.playerCount, 2);
    // The bonus is added to the old score: 1000 + 141920, and for player 2 50 + 13970.
    EXPECT_EQ(gameState.players[0].score, 142920);
    EXPECT_EQ(gameState.players[1].score, 14020);
    EXPECT_EQ(result.summary(),
        "stage result: clear players 2 time 5900 gained 30000 stayfriends 20000 bonus 141920 13970 "
        "share 75.0 25.0 winner 0 score 142920 14020");
}

// With no enemies and 6000 frames left, a clear would have paid here. A defeat leaves the scores
// alone and also keeps the streak at 4, whereas a clear with enemies remaining sets it to 0.
TEST_F(StageResultTaskTest, DefeatFormPaysNothing)
{
    PlayTask& stage = startStage();
    stage.enemyCount = 0;
    stage.globalTimer = 6000;
    gameState.clearStreak = 4;
    gameState.players[0].score = 77;
    StageResultTask result(false);
    EXPECT_EQ(result.isClear, 0);
    EXPECT_EQ(result.winner, -1);
    EXPECT_EQ(result.timeBonus, 0);
    EXPECT_EQ(gameState.players[0].score, 77);
    EXPECT_EQ(gameState.clearStreak, 4);
    EXPECT_EQ(result.summary(), "stage result: defeat");
}

TEST_F(StageResultTaskTest, LastsSixHundredFramesThenClosesTheStage)
{
    PlayTask& stage = startStage();
    StageResultTask result(false);
    // The first 600 updates must all return false. The one after them ends the task and closes the
    // stage in the same call, so the stage is still alive in between.
    for (int i = 1; i <= kStageResultFrames; ++i) ASSERT_FALSE(result.update()) << i;
    EXPECT_TRUE(stage.alive);
    EXPECT_TRUE(result.update());
    EXPECT_FALSE(stage.alive);
}

TEST_F(StageResultTaskTest, FireAEndsItFromFrame181)
{
    struct Case {
        int player;
        int closeAt;
    };
    for (const Case c : {Case{0, 181}, Case{1, 181}}) {
        // Each case needs a new stage, since the result of the previous one has closed its own.
        PlayTask& stage = startStage();
        StageResultTask result(true);
        // Held down since before the stage ended.
        playerInput(c.player)->held[BtnFireA] = 400;
        // Counts only the updates that returned false. Fire A is ignored for 180 of them even
        // though it is held, so the finishing update is number 180 + 1.
        int frame = 0;
        while (!result.update()) ++frame;
        EXPECT_EQ(frame + 1, c.closeAt) << "player " << c.player;
        EXPECT_FALSE(stage.alive);
        // The input set outlives the case, so the button is let go before the other player's turn.
        playerInput(c.player)->held[BtnFireA] = 0;
    }
}

TEST_F(StageResultTaskTest, CloseEndsItAtTheNextUpdate)
{
    PlayTask& stage = startStage();
    StageResultTask result(true);
    result.update();
    // close() leaves the stage alone. The next update() does the hand-over, the same way as when
    // the time runs out.
    EXPECT_TRUE(result.close());
    EXPECT_TRUE(result.update());
    EXPECT_FALSE(stage.alive);
}

TEST_F(StageResultTaskTest, TheStageEndSequenceShowsItAndItHandsOver)
{
    setStageResultFactory(makeStageResultTask);
    PlayTask& stage = startStage();
    stage.globalTimer = 600;
    // With no character left waiting, the stage finds itself over in its next update and builds
    // the result through the factory set above.
    for (int& s : gameState.characterState) s = s == CharWaiting ? CharExited : s;
    stage.update();
    // The factory is global. It is cleared before the first ASSERT, which could leave the test
    // early.
    setStageResultFactory(nullptr);
    ASSERT_TRUE(stage.resultTask);
    auto* result = dynamic_cast<StageResultTask*>(stage.resultTask);
    ASSERT_TRUE(result);
    EXPECT_TRUE(taskList.contains(result));
    EXPECT_EQ(result->isClear, -1);
    // 600 frames are 10 seconds at 100 each, so the clock had not yet lost a frame when the result
    // was built.
    EXPECT_EQ(result->timeBonus, 1000);
    int frames = 0;
    // The limit of 1000 ends the loop even if the stage never closes.
    while (stage.alive && frames < 1000) {
        stage.update();
        taskList.runPass(); // updates the result and destroys it when it is done
        ++frames;
    }
    EXPECT_FALSE(stage.alive);
    EXPECT_EQ(frames, kStageResultFrames + 1);
    // The task list has already destroyed the result, so the pointer serves only as an address to
    // look up and must not be dereferenced.
    EXPECT_FALSE(taskList.contains(result));
    EXPECT_EQ(stage.resultTask, nullptr) << "a finished result leaves no pointer behind";
    EXPECT_TRUE(stage.update()) << "the stage hands over to the scene flow";
}

// The result drawn on the headless kit's render target.
class StageResultDrawTest : public StageResultTaskTest {
protected:
    void SetUp() override
    {
        StageResultTaskTest::SetUp();
        // Headless mode has to be chosen before PlatformInit.
        PlatformSetHeadless(true);
        ASSERT_EQ(PlatformInit(), 0);
        savedFont = font16;
    }
    void TearDown() override
    {
        font16 = savedFont;
        PlatformEnd();
        StageResultTaskTest::TearDown();
    }
    static void clearTarget()
    {
        // Brightness and blend stay set from one draw to the next, so they are reset first;
        // otherwise the grey would not come out as exactly 200 in each channel.
        SetBrightness(255, 255, 255);
        SetBlend(0, 255);
        FillRect(0, 0, 640, 480, ColorOf(200, 200, 200));
        SetBlend(1, 255);
    }
    // Every glyph of font16 a solid white 16 x 16 block, so that a text's
    // colour is what the brightness made of white.
    void useBlockFont(const TempDir& dir)
    {
        const std::vector<uint8_t> white(16 * 16 * 4, 255);
        const std::string path = dir.file("block.png");
        // An ASSERT in a helper returns from the helper only, so the calling test carries on after
        // a failure here.
        ASSERT_TRUE(WriteTestImage(path.c_str(), 16, 16, white.data(), "png", true));
        const int block = ImageLoad(path.c_str());
        ASSERT_NE(block, -1);
        for (int& g : font16.glyphs) g = block;
        font16.width = font16.height = 16;
    }
    static PixelRgb at(int x, int y)
    {
        uint8_t r = 0, g = 0, b = 0;
        EXPECT_TRUE(ReadTargetPixel(x, y, &r, &g, &b));
        return PixelRgb{r, g, b};
    }
    BitmapFont savedFont;
};

TEST_F(StageResultDrawTest, WithoutItsImagesOnlyTheShadeIsDrawn)
{
    startStage();
    for (int& g : font16.glyphs) g = -1; // no font images at all
    for (bool clear : {true, false})
        for (int winner : {-1, 0, 1, 2}) {
            SCOPED_TRACE(std::string(clear ? "clear" : "defeat") + ", winner " + std::to_string(winner));
            StageResultTask result(clear);
            // The winner is overwritten after construction, which also covers pairs that play
            // would not produce, such as a defeat with a winner.
            result.winner = winner;
            result.gainedBonus = 10000;
            clearTarget();
            result.draw();
            // The half-transparent box: dark blue over a clear, dark red over a defeat.
            const PixelRgb shade = at(5, 5);
            // The background is an even grey, so blue above red, or red above blue, can only come
            // from the box drawn over it.
            EXPECT_NE(shade, (PixelRgb{200, 200, 200}));
            if (clear) EXPECT_GT(shade.b, shade.r);
            else EXPECT_GT(shade.r, shade.b);
            // Nothing else anywhere on the field, where the texts would be.
            for (int y = 0; y < 480; y += 8)
                for (int x = 0; x < 384; x += 8) ASSERT_EQ(at(x, y), shade) << x << "," << y;
            // The sidebar's side is left alone.
            for (int y = 0; y < 480; y += 16) ASSERT_EQ(at(500, y), (PixelRgb{200, 200, 200})) << y;
        }
}

TEST_F(StageResultDrawTest, TheVerdictAndWhatItPaysAreRed)
{
    TempDir dir;
    useBlockFont(dir);
    startStage();
    const PixelRgb red{255, 96, 96}, white{255, 255, 255}, cyan{224, 255, 255};
    struct Case {
        int winner;
        int x; // where the verdict is centred
    } cases[] = {{0, 96}, {1, 288}, {2, 192}};
    // The field is 384 wide: the verdict stands in the middle of the winner's half, at 96 or 288,
    // and a draw in the middle of the field at 192.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winner);
        StageResultTask result(true);
        result.winner = c.winner;
        // The running stage has no such result of its own, so the test sets the count that goes
        // with a verdict between two players.
        result.playerCount = 2;
        clearTarget();
        result.draw();
        EXPECT_EQ(at(c.x, 392), red) << "WINNER 1P, WINNER 2P or DRAW";
        EXPECT_EQ(at(c.x, 408), red) << "+100000 or SORRY,NO BONUS";
        EXPECT_EQ(at(96, 456), white) << "a bonus total";
        EXPECT_EQ(at(192, 336), cyan) << "Contribution";
    }
}

TEST_F(StageResultDrawTest, NoTextOverAnotherAndAllOnTheField)
{
    TempDir dir;
    useBlockFont(dir);
    startStage();
    for (Language l : {Language::English, Language::Japanese})
    for (int winner : {-1, 0, 1, 2})
        for (bool gained : {false, true}) {
            language = l;
            SCOPED_TRACE(std::string(languageCode(l)) + " winner " + std::to_string(winner) + (gained ? ", gained bonus" : ""));
            StageResultTask result(true);
            result.winner = winner;
            result.playerCount = winner == -1 ? 1 : 2;
            // Nine-digit amounts and two shares of 100.0, which no real split gives, make the
            // texts about as wide as they can get.
            result.timeBonus = 999999999;
            result.gainedBonus = gained ? 999999999 : 0;
            result.stayFriendsBonus = 999999999;
            result.bonus[0] = result.bonus[1] = 999999999;
            result.share[0] = result.share[1] = 100.0;
            // The recording must exist before draw(), as it collects the text boxes drawn while it
            // is alive.
            TextBoxRecording rec;
            result.draw();
            for (const std::string& fault : textLayoutFaults(rec.boxes, Panel{0, 0, 384, 480})) ADD_FAILURE() << fault;
        }
    // The language is global, so later tests get English back.
    language = Language::English;
}

} // namespace
