// The ending: the unlock it saves first, the order of conversation, staff
// roll and hand-over, the roll's latest start, skipping with Start, the
// picture the script chooses and its farewell, and a script that fails.

#include "frontend/EndingTask.h"
#include "frontend/StaffRoll.h"
#include "play/GameState.h"
#include "play/TalkEvent.h"
#include "script/ScriptTestSupport.h"
#include "shell/Input.h"
#include "shell/MusicPlayer.h"
#include "shell/Ranking.h"
#include "shell/SceneFlow.h"
#include "shell/ScreenFader.h"
#include "shell/Settings.h"
#include "support/TempDir.h"
#include "world/TextSprite.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Takes the place of the scene director and notes the requested scene codes in order instead of
// changing scene, so a test can also see that no hand-over came too early.
class RecordingDirector : public SceneDirector {
public:
    void changeScene(int code, int, int) override { codes.push_back(code); }
    std::vector<int> codes;
};

// Surrounds one ending with the globals it works through. A test calls start() with a fixture
// script and then steps it with frame(); TearDown undoes the globals in the order the ending
// needs.
class EndingTaskTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are globals, so without a reset an unlock or a script variable from an earlier
        // test would show up here.
        settings = Settings{};
        gameState = GameState{};
        createDefaultRankings();
        inputSet = createInputSet();
        screenFader = &fader;
        musicPlayer = &music;
        savedDirector = sceneDirector;
        sceneDirector = &director;
    }
    void TearDown() override
    {
        // The ending goes first, while the fader, music and director are still set, because its
        // destruction runs the script's OnVanish. It must also clear the two globals that point to
        // it and its conversation.
        ending.reset();
        EXPECT_EQ(endingTask, nullptr);
        EXPECT_EQ(currentTalk, nullptr);
        sceneDirector = savedDirector;
        screenFader = nullptr;
        musicPlayer = nullptr;
        inputSet.reset();
    }
    // The new ending is built before it replaces the one held, so a test that starts several
    // resets the old one first. If the constructor throws, nothing is replaced.
    EndingTask& start(const char* fixture)
    {
        ending = std::make_unique<EndingTask>(path(fixture).c_str());
        return *ending;
    }
    static std::string path(const char* fixture) { return std::string(QTR_FIXTURES_DIR) + "/ending/" + fixture; }
    // One frame as the loop runs it: the ending, then the fader and the music.
    bool frame(bool start = false)
    {
        // Start is written on each frame, so a plain frame() releases it again. The button is
        // player 2's.
        inputSet->players[1]->held[BtnStart] = start ? 1 : 0;
        // The result is kept until the end so that the fader and music still run in the frame that
        // hands over.
        const bool done = ending->update();
        fader.update();
        music.update();
        return done;
    }
    // Frames until the phase is reached (at most `limit`), -1 if never.
    int framesUntilPhase(int phase, int limit = 20000)
    {
        // The count includes the frame that reaches the phase. At least one frame runs, even if
        // the ending is already in that phase.
        for (int n = 1; n <= limit; ++n) {
            frame();
            if (ending->phase == phase) return n;
        }
        return -1;
    }

    FatalTrap trap;
    TempDir dir;
    ScreenFader fader;
    MusicPlayer music;
    RecordingDirector director;
    SceneDirector* savedDirector = nullptr;
    std::unique_ptr<EndingTask> ending;
};

TEST_F(EndingTaskTest, UnlocksTheExtraGameOnDiskBeforeTheScriptCanFail)
{
    for (const char* script : {"missing.lua", "syntax_error.lua"}) {
        SCOPED_TRACE(script);
        // The file and the flag are cleared so that the second script cannot pass on what the
        // first one left behind.
        std::filesystem::remove(dir.file("rank.dat"));
        settings.extraUnlocked = 0;
        EXPECT_THROW(start(script), FatalEnd);
        EXPECT_EQ(endingTask, nullptr);
        EXPECT_EQ(endingLink, nullptr);
        const std::vector<uint8_t> rank = readBytes(dir.file("rank.dat"));
        ASSERT_EQ(rank.size(), kRankingFileSize);
        EXPECT_EQ(rank[1384], 1) << "the extra game is unlocked in rank.dat";
        const std::vector<uint8_t> cfg = readBytes(dir.file("qtr.cfg"));
        ASSERT_EQ(cfg.size(), kSettingsSize);
        EXPECT_EQ(cfg[31], 0) << "the settings file never holds the flag";
    }
    // After both failures the trap's first message is still the one about the missing script.
    EXPECT_NE(trap.first.text.find("missing.lua"), std::string::npos) << trap.first.text;
}

TEST_F(EndingTaskTest, ConversationThenRollThenTheResultScreen)
{
    EndingTask& e = start("short.lua");
    EXPECT_EQ(settings.extraUnlocked, 1);
    EXPECT_EQ(endingTask, &e);
    EXPECT_EQ(music.caption.value_or(""), "♪ Brass Lanterns - QA");
    frame();
    EXPECT_EQ(e.phase, 1);
    ASSERT_TRUE(e.talk);
    EXPECT_EQ(currentTalk, e.talk.get());
    EXPECT_EQ(*e.talk->textLine1->text, "short") << "the conversation starts at once";
    EXPECT_EQ(e.picture, 77) << "the script's setBackGround";
    EXPECT_EQ(fader.state, ScreenFader::FadingIn);
    // One frame has already run, so this ends at frame 101 of the ending. That is the 101 taken
    // off below: 124 - 101 = 23 more frames.
    EXPECT_EQ(framesUntilPhase(2), 100) << "after the 100-frame fade-in";
    // "main" began in frame 1 and returned after its wait of 60 (frame 62);
    // one more wait and its failed resume ends it (frame 123). The roll
    // starts in the frame after.
    ASSERT_EQ(framesUntilPhase(3), 124 - 101);
    EXPECT_FALSE(e.talk);
    ASSERT_TRUE(e.roll);
    EXPECT_TRUE(e.roll->started);
    const int frameAtRoll = e.frame;
    // The roll runs to its end, then the fade-out.
    const int rollFrames = framesUntilPhase(4);
    EXPECT_GT(rollFrames, 7775) << "every line released and scrolled off";
    EXPECT_FALSE(e.roll);
    EXPECT_EQ(e.frame, frameAtRoll) << "the frame count stops when the roll starts";
    EXPECT_TRUE(director.codes.empty());
    // Only frames that return false add to n, so it ends as the number of the frame that returned
    // true: 100 unfinished frames give 101. The limit of 200 stops the loop if the hand-over never
    // comes.
    int n = 1;
    while (!frame() && n < 200) ++n;
    EXPECT_EQ(n, 100 + 1) << "100 frames to black from the frame that starts the fade, then hand over";
    EXPECT_EQ(director.codes, std::vector<int>{SceneResult});
    // frame() updates the fader after the ending, so the step set at the hand-over has already
    // been applied once here.
    EXPECT_EQ(fader.step, 500);
    EXPECT_EQ(fader.state, ScreenFader::Idle) << "clear again after one step: the result screen shows at once";
    // OnVanish runs when the ending is destroyed, so its mark can be read only after this reset;
    // the one in TearDown then finds nothing to do.
    ending.reset();
    EXPECT_EQ(gameState.scriptVars[5], 1) << "the script's OnVanish ran";
}

TEST_F(EndingTaskTest, TheRollStartsAtFrame2800WhileALongConversationGoesOn)
{
    EndingTask& e = start("long.lua");
    framesUntilPhase(2);
    ASSERT_EQ(framesUntilPhase(3), EndingTask::kRollAtTheLatest + 1);
    EXPECT_TRUE(e.talk) << "still talking";
    EXPECT_TRUE(e.roll->started);
    for (int n = 0; n < 100; ++n) frame();
    // A hundred frames later the count still stands where the start of the roll left it.
    EXPECT_EQ(e.frame, EndingTask::kRollAtTheLatest + 1);
    EXPECT_EQ(e.phase, 3) << "the conversation holds the ending open";
}

TEST_F(EndingTaskTest, StartSkipsOnlyAfterTheFirst120FramesOfTheConversation)
{
    struct Case {
        const char* what;
        int framesBefore; // conversation frames before the one with Start
        int phaseAfter;
        bool rollStarted;
    };
    // Start comes in the frame after framesBefore, so 119 puts it in the 120th. 3000 is past the
    // latest start of the roll, which is then on screen while the long conversation still goes on.
    const Case cases[] = {
        {"in the 120th frame: too early", 119, 2, false},
        {"in the 121st: the roll is never shown", 120, 4, false},
        {"while the roll scrolls", 3000, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndingTask& e = start("long.lua");
        framesUntilPhase(2);
        for (int n = 0; n < c.framesBefore; ++n) frame();
        // Cleared just before the press, so a fade seen afterwards was begun by this frame.
        music.fading = 0;
        frame(true);
        EXPECT_EQ(e.phase, c.phaseAfter);
        EXPECT_EQ(music.fading, c.phaseAfter == 4) << "the music fades out with the skip";
        EXPECT_EQ(e.roll && e.roll->started, c.rollStarted);
        // Without this the next start() would build its ending first and destroy this one
        // afterwards, and that destruction clears the global that points to the running ending.
        ending.reset();
    }
}

TEST_F(EndingTaskTest, NoConversationStartsTheRollAtOnce)
{
    EndingTask& e = start("no_main.lua");
    framesUntilPhase(2);
    // Unlike a script that cannot be loaded, a conversation that fails does not throw; it is
    // dropped and the ending carries on to the roll.
    EXPECT_FALSE(e.talk) << "the conversation failed on its first resume";
    frame();
    EXPECT_EQ(e.phase, 3);
    EXPECT_TRUE(e.roll->started);
    EXPECT_EQ(e.picture, 0);
    ending.reset(); // its OnVanish fails: not reported
    EXPECT_FALSE(trap.caught);
}

} // namespace
