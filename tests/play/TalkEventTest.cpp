// Conversations over a stage: when the script is resumed, how long the
// stage stands still, skipping, the caption's and the text's fades, the
// portraits' glide, and the ways a conversation ends.

#include "play/TalkEvent.h"
#include "play/PlayTestSupport.h"
#include "play/StageTasks.h"
#include "shell/Input.h"
#include "shell/TaskList.h"
#include "world/Sprite.h"
#include "world/TextSprite.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The sidebar's place in the task list: conversations go just before it.
class StubSidebar : public Task {
public:
    StubSidebar() { sidebarTask = this; }
    ~StubSidebar() override
    {
        if (sidebarTask == this) sidebarTask = nullptr;
    }
    bool update() override { return false; }
    void draw() override {}
};

class TalkEventTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        inputSet = createInputSet();
        startStage("talk.lua");
        // The stage, then the sidebar, run by the task list as in a game.
        stage = task.release();
        taskList.append(stage);
        taskList.append(new StubSidebar);
    }
    void TearDown() override
    {
        PlayTest::TearDown();
        inputSet.reset();
        EXPECT_EQ(currentTalk, nullptr);
    }
    // Start `name` on the stage's next step.
    void talkNext(const char* name, bool skippable = false)
    {
        ASSERT_EQ(runLua(*stage->script,
                      (std::string("talkAt = steps + 1 talkName = '") + name + "' talkSkippable = " +
                          (skippable ? "true" : "false"))
                          .c_str()),
            "");
    }
    void pass() { taskList.runPass(); }
    // End a conversation that runs until `done` is set: one resume to
    // return, one more that fails.
    void finish(TalkEvent* talk)
    {
        ASSERT_EQ(runLua(*stage->script, "done = true"), "");
        talk->wait = talk->counter = 0;
        pass();
        pass();
        ASSERT_EQ(runLua(*stage->script, "done = false"), "");
    }
    int steps() { return static_cast<int>(luaNumber(*stage->script, "steps")); }
    std::string line1() const
    {
        return currentTalk && currentTalk->textLine1->text ? *currentTalk->textLine1->text : "";
    }

    PlayTask* stage = nullptr;
};

TEST_F(TalkEventTest, SayWaitYieldSayReturnRunsOnTheFramesOfItsWaits)
{
    talkNext("twoLines");
    pass(); // frame 0: the stage's step starts the conversation, which runs at once
    ASSERT_NE(currentTalk, nullptr);
    EXPECT_EQ(line1(), "first line");
    EXPECT_TRUE(stage->paused);
    EXPECT_EQ(taskList.size(), 3u);
    for (int frame = 1; frame <= 60; ++frame) pass();
    EXPECT_EQ(line1(), "first line") << "frame 60";
    pass();
    EXPECT_EQ(line1(), "third line") << "frame 61";
    EXPECT_EQ(*currentTalk->textLine2->text, "fourth line");
    for (int frame = 62; frame <= 121; ++frame) pass();
    EXPECT_NE(currentTalk, nullptr) << "frame 121";
    pass();
    EXPECT_EQ(currentTalk, nullptr) << "ended in frame 122";
    EXPECT_FALSE(stage->paused);
    EXPECT_EQ(taskList.size(), 2u);
}

TEST_F(TalkEventTest, TheStageStandsStillForTheWholeConversation)
{
    // The same 300 frames with and without the conversation: the stage
    // loses exactly the 122 frames the conversation holds it.
    struct Case {
        bool talk;
        int stepsAfter;
    };
    for (const Case c : {Case{false, 300}, Case{true, 300 - 122}}) {
        SCOPED_TRACE(c.talk);
        ASSERT_EQ(runLua(*stage->script, "steps = 0 talkAt = -1"), "");
        if (c.talk) talkNext("twoLines");
        const int timer = stage->globalTimer;
        for (int frame = 0; frame < 300; ++frame) pass();
        EXPECT_EQ(steps(), c.stepsAfter);
        EXPECT_EQ(timer - stage->globalTimer, c.stepsAfter) << "the stage timer too";
    }
}

TEST_F(TalkEventTest, PlayersInTheGameCutSkippableWaitsShort)
{
    struct Case {
        const char* what;
        bool skippable;
        int player;
        int status;
        int button;
        int heldEachFrame; // 1: pressed in every frame; 2 and more: held down
        int resumes;       // in 20 frames, the first one included
    };
    const Case cases[] = {
        {"Start held: a resume on every second frame", true, 0, 4, BtnStart, 5, 10},
        {"FireA pressed in every frame", true, 1, 1, BtnFireA, 1, 10},
        {"FireA held, not pressed anew", true, 0, 4, BtnFireA, 5, 1},
        {"FireB is no skip", true, 0, 4, BtnFireB, 1, 1},
        {"an absent player cannot skip", true, 1, 0, BtnStart, 5, 1},
        {"not skippable", false, 0, 4, BtnStart, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gameState.players[c.player].status = c.status;
        ASSERT_EQ(runLua(*stage->script, "resumes = 0"), "");
        talkNext("chatter", c.skippable);
        for (int frame = 0; frame < 20; ++frame) {
            inputSet->players[c.player]->held[c.button] = c.heldEachFrame;
            pass();
        }
        inputSet->players[c.player]->held[c.button] = 0;
        gameState.players[c.player].status = 0;
        EXPECT_EQ(luaNumber(*stage->script, "resumes"), c.resumes);
        finish(currentTalk);
        ASSERT_EQ(currentTalk, nullptr);
        EXPECT_FALSE(stage->paused);
    }
}

TEST_F(TalkEventTest, TheCaptionShowsForThreeHundredFramesThenFades)
{
    talkNext("caption");
    pass();
    TextSprite& caption = *currentTalk->captionLine1;
    EXPECT_EQ(*caption.text, "On the heath road");
    EXPECT_EQ(*currentTalk->captionLine2->text, "at first light");
    EXPECT_EQ(currentTalk->captionTimer, 364);
    for (int frame = 1; frame <= 300; ++frame) {
        pass();
        ASSERT_GE(caption.alpha, 255) << "frame " << frame;
    }
    pass();
    EXPECT_EQ(caption.alpha, 63 * 4) << "frame 301";
    for (int frame = 302; frame <= 364; ++frame) pass();
    EXPECT_EQ(caption.alpha, 0) << "frame 364";
    EXPECT_EQ(currentTalk->captionTimer, 0);
    finish(currentTalk);
}

TEST_F(TalkEventTest, TheSecondLineFadesInOnceTheCounterReachesEleven)
{
    talkNext("twoLines");
    pass();
    TextSprite& first = *currentTalk->textLine1;
    TextSprite& second = *currentTalk->textLine2;
    EXPECT_EQ(first.alpha, 0);
    EXPECT_EQ(second.alpha, 0);
    for (int frame = 1; frame <= 11; ++frame) pass();
    EXPECT_EQ(first.alpha, 11 * 16);
    EXPECT_EQ(second.alpha, 0);
    pass();
    EXPECT_EQ(second.alpha, 16) << "frame 12: the counter read 11";
    for (int frame = 13; frame <= 16; ++frame) pass();
    EXPECT_EQ(first.alpha, 255) << "at most 255";
    EXPECT_EQ(second.alpha, 5 * 16);
}

TEST_F(TalkEventTest, PortraitsGlideUpAndBackDown)
{
    talkNext("hold");
    pass();
    TalkEvent& talk = *currentTalk;
    EXPECT_EQ(talk.portraits[0]->x, 0);
    EXPECT_EQ(talk.portraits[0]->y, 370);
    EXPECT_EQ(talk.portraits[1]->x, 384);
    ASSERT_EQ(runLua(*stage->script, "bringUp(0) setActor(0, 77) setActor(1, 78) bringDown(1)"), "");
    EXPECT_EQ(talk.portraits[0]->alpha, 255);
    EXPECT_EQ(talk.portraits[1]->alpha, 96);
    EXPECT_EQ(talk.portraits[0]->image, 77);
    EXPECT_EQ(talk.portraits[1]->image, 78);
    pass();
    EXPECT_DOUBLE_EQ(talk.portraits[0]->x, 112.0 / 16);
    EXPECT_DOUBLE_EQ(talk.portraits[0]->y, 370 - 24.0 / 16);
    EXPECT_EQ(talk.portraits[1]->x, 384) << "a lowered portrait stays down";
    for (int frame = 0; frame < 300; ++frame) pass();
    EXPECT_NEAR(talk.portraits[0]->x, 112, 0.01);
    EXPECT_NEAR(talk.portraits[0]->y, 346, 0.01);
    ASSERT_EQ(runLua(*stage->script, "bringDown(0) bringUp(1)"), "");
    for (int frame = 0; frame < 300; ++frame) pass();
    EXPECT_NEAR(talk.portraits[0]->x, 0, 0.01);
    EXPECT_NEAR(talk.portraits[0]->y, 370, 0.01);
    EXPECT_NEAR(talk.portraits[1]->x, 272, 0.01);
    EXPECT_NEAR(talk.portraits[1]->y, 346, 0.01);
    // Slots other than 0 and 1 change nothing.
    ASSERT_EQ(runLua(*stage->script, "bringUp(2) bringDown(-1) setActor(2, 5) setActor(-1, 5) bringUp(1e10)"), "");
    EXPECT_EQ(talk.raised[0], 0);
    EXPECT_EQ(talk.raised[1], 1);
    EXPECT_EQ(talk.portraits[0]->image, 77);
    EXPECT_EQ(talk.portraits[1]->image, 78);
    talk.draw(); // with images that do not exist
    finish(currentTalk);
}

TEST_F(TalkEventTest, HowAConversationEnds)
{
    struct Case {
        const char* name;
        int endFrame; // the frame in which the event has gone
    };
    const Case cases[] = {
        {"notAFunction", 0},   // the first resume fails
        {"noSuchFunction", 0}, // likewise
        {"broken", 0},         // its error ends it silently
        {"quick", 6},          // returned at once: one wait of 5, then the failed resume
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        talkNext(c.name);
        int frame = 0;
        for (pass(); currentTalk && frame < 1000; ++frame) pass();
        EXPECT_EQ(frame, c.endFrame);
        EXPECT_FALSE(stage->paused);
        EXPECT_EQ(taskList.size(), 2u);
    }
    EXPECT_EQ(runLua(*stage->script, "say('a', 'b', 1, 2, 3) showCaption('a', 'b') setActor(0, 1) setWait(3) "
                                     "bringUp(0) bringDown(1)"),
        "")
        << "the talk functions do nothing once the conversation has ended";
}

TEST_F(TalkEventTest, AStageThatEndsTakesItsConversationWithIt)
{
    talkNext("hold");
    pass();
    ASSERT_NE(currentTalk, nullptr);
    stage->close();
    pass(); // the stage hands over and is destroyed; so is the conversation on its host
    EXPECT_EQ(playTask, nullptr);
    EXPECT_EQ(currentTalk, nullptr);
    EXPECT_EQ(taskList.size(), 1u);
}

TEST_F(TalkEventTest, TwoConversationsTheNewestIsSpokenTo)
{
    talkNext("hold");
    pass();
    TalkEvent* first = currentTalk;
    // The stage stands still now; a second one comes from another script.
    ASSERT_EQ(runLua(*stage->script, "startTalkEvent('hold', false)"), "");
    pass();
    TalkEvent* second = currentTalk;
    ASSERT_NE(first, second);
    ASSERT_EQ(runLua(*stage->script, "say('to the newest', '', 1, 2, 3)"), "");
    EXPECT_EQ(*second->textLine1->text, "to the newest");
    EXPECT_FALSE(first->textLine1->text);
    finish(first);
    EXPECT_FALSE(stage->paused) << "the first to end frees the stage";
    EXPECT_EQ(currentTalk, second);
    EXPECT_EQ(taskList.size(), 3u);
    finish(second);
    EXPECT_EQ(currentTalk, nullptr);
}

} // namespace
