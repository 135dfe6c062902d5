// The talk functions from scripts: when startTalkEvent starts a
// conversation and where it goes in the task list, the forms of say and
// showCaption, calls with no conversation, and the ending's function set.

#include "bind/ApiTestSupport.h"
#include "bind/FunctionSets.h"
#include "platform/Kit.h"
#include "play/EndingLink.h"
#include "play/PlayTestSupport.h"
#include "play/StageTasks.h"
#include "play/TalkEvent.h"
#include "script/FunctionSetCheck.h"
#include "shell/TaskList.h"
#include "world/TextSprite.h"

#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The constructor registers the stub in the global sidebarTask, so merely creating one makes it
// the current sidebar, whether or not it is in the task list.
class StubSidebar : public Task {
public:
    StubSidebar() { sidebarTask = this; }
    ~StubSidebar() override
    {
        // Cleared only while it still points here, so destroying an older stub does not unregister
        // a newer one.
        if (sidebarTask == this) sidebarTask = nullptr;
    }
    bool update() override
    {
        // A conversation placed before the sidebar has run in this pass.
        counterSeen = currentTalk ? currentTalk->counter : -1;
        return false;
    }
    void draw() override {}
    // Stays -1 until an update sees a conversation, which keeps that case apart from a real
    // counter of 0.
    int counterSeen = -1;
};

// A filler task that does nothing, so that the list holds something besides the sidebar and the
// place of the conversation can be told.
class IdleTask : public Task {
public:
    bool update() override { return false; }
    void draw() override {}
};

class TalkFunctions : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        startStage("talk.lua");
    }
    void TearDown() override
    {
        // The conversations are in the task list; it goes first so that
        // none outlives the stage's host.
        taskList.destroyAll();
        PlayTest::TearDown();
        // currentTalk is a global, so a conversation must clear it when destroyed, or the next
        // test would start with a dangling pointer.
        ASSERT_EQ(currentTalk, nullptr);
    }
    // Gives an empty string on success and the message with "error: " in front on failure.
    std::string exec(const std::string& source) { return execLua(*task->script, source); }
    // Put the sidebar stand-in at the end of the task list.
    StubSidebar* sidebarInList()
    {
        // The task list owns the stub; the returned pointer is good only until
        // taskList.destroyAll().
        auto* sidebar = new StubSidebar;
        taskList.append(sidebar);
        return sidebar;
    }
};

TEST_F(TalkFunctions, StartTalkEventPutsTheConversationJustBeforeTheSidebar)
{
    // The expected order is idle task, conversation, sidebar, which makes the three entries
    // counted below.
    taskList.append(new IdleTask); // the stage's other tasks
    StubSidebar* sidebar = sidebarInList();
    ASSERT_EQ(exec("startTalkEvent('hold', true)"), "");
    ASSERT_NE(currentTalk, nullptr);
    EXPECT_TRUE(currentTalk->skippable);
    EXPECT_EQ(currentTalk->name, "hold");
    // Starting a conversation also pauses the stage.
    EXPECT_TRUE(task->paused);
    ASSERT_EQ(taskList.size(), 3u);
    // Tasks are updated in list order, so the stub takes its reading after the conversation has
    // had its turn.
    taskList.runPass();
    EXPECT_EQ(sidebar->counterSeen, 0) << "resumed in this pass, before the sidebar";
}

// The name must be a string or a number, and the second argument a boolean, nil or absent.
// Anything else is ignored silently: the script gets no error and no conversation starts, so each
// case expects an empty result and looks at currentTalk instead.
TEST_F(TalkFunctions, StartTalkEventStartsNothingWhenItCannot)
{
    struct Case {
        const char* call;
        bool started;
        // Looked at only when the conversation is expected to start.
        bool skippable;
    };
    const Case cases[] = {
        {"startTalkEvent('hold', false)", true, false},
        {"startTalkEvent('hold', nil)", true, false},
        {"startTalkEvent('hold')", true, false},
        {"startTalkEvent(12, true, 'more', 4)", true, true}, // a number is a name; more is ignored
        {"startTalkEvent()", false, false},
        {"startTalkEvent(nil, true)", false, false},
        {"startTalkEvent({}, true)", false, false},
        {"startTalkEvent(true, true)", false, false},
        {"startTalkEvent('hold', 1)", false, false},
        {"startTalkEvent('hold', 'yes')", false, false},
        {"startTalkEvent('hold', {})", false, false},
    };
    sidebarInList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_EQ(exec(c.call), "");
        EXPECT_EQ(currentTalk != nullptr, c.started);
        // A refused call leaves the list as it was, so the same sidebar serves the next case.
        if (!currentTalk) continue;
        EXPECT_EQ(currentTalk->skippable, c.skippable);
        // Without this, currentTalk would still be set in the next case and a refused call would
        // look like a started one. The sidebar goes with the list, so a new one has to be added.
        taskList.destroyAll(); // the conversation and the sidebar
        sidebarInList();
    }
}

TEST_F(TalkFunctions, NoConversationWithoutADemoSceneASidebarOrAStage)
{
    // "Demo Scene" WITHOUT: conversations are skipped.
    sidebarInList();
    // The sidebar is in the list and the stage is running, so skipDemo alone stops the
    // conversation here.
    gameState.skipDemo = 1;
    ASSERT_EQ(exec("startTalkEvent('hold', true)"), "");
    EXPECT_EQ(currentTalk, nullptr);
    EXPECT_FALSE(task->paused) << "the stage never stands still";
    // Switched off again so that the checks below fail to start for their own reasons.
    gameState.skipDemo = 0;

    // A sidebar that is not in the task list would never let the
    // conversation run.
    taskList.destroyAll();
    // Its constructor sets sidebarTask although the list is empty, so startTalkEvent has to find
    // the sidebar in the list and not just test the pointer.
    StubSidebar loose;
    ASSERT_EQ(exec("startTalkEvent('hold', true)"), "");
    EXPECT_EQ(currentTalk, nullptr);
    EXPECT_FALSE(task->paused);

    // A character script between stages.
    ScriptHost* character = createScriptHost(StageApi);
    // This ends the stage. exec() goes through task->script and cannot be used from here on, which
    // is why the character's own host runs the call.
    task.reset();
    EXPECT_EQ(execLua(*character, "startTalkEvent('hold', true)"), "");
    EXPECT_EQ(currentTalk, nullptr);
    destroyScriptHost(character);
}

// say takes two lines and either one colour for both (five arguments) or one colour for each
// (eight). Other counts or types change nothing and raise no error. The lines may be numbers,
// which are shown as text, so 2 becomes "2".
TEST_F(TalkFunctions, SayAndShowCaptionForms)
{
    sidebarInList();
    ASSERT_EQ(exec("startTalkEvent('hold', false)"), "");
    ASSERT_NE(currentTalk, nullptr);
    // Stays valid through the test, since nothing here destroys the conversation.
    TalkEvent& talk = *currentTalk;
    struct Case {
        const char* call;
        const char* line1; // "-" = unchanged
        const char* line2;
        uint32_t colour1;
        uint32_t colour2;
    };
    // Colour parts are clamped to 0..255 rather than wrapped: 300.7 gives 255, -4 gives 0, and NaN
    // gives 0 as well.
    const Case cases[] = {
        {"say('Halt.', 'By order.', 255, 128, 0)", "Halt.", "By order.", ColorOf(255, 128, 0), ColorOf(255, 128, 0)},
        {"say('one', 2, 1, 2, 3, 4, 5, 6)", "one", "2", ColorOf(1, 2, 3), ColorOf(4, 5, 6)},
        {"say('a', 'b', 300.7, -4, 0/0)", "a", "b", ColorOf(255, 0, 0), ColorOf(255, 0, 0)}, // clamped
        {"say('x', 'y', 1, 2)", "-", "-", 0, 0},                                             // four arguments
        {"say('x', 'y', 1, 2, 3, 4)", "-", "-", 0, 0},                                       // six
        {"say('x', 'y', 1, 2, 3, 4, 5, 6, 7)", "-", "-", 0, 0},                              // nine
        {"say(nil, 'y', 1, 2, 3)", "-", "-", 0, 0},
        {"say('x', {}, 1, 2, 3)", "-", "-", 0, 0},
        {"say('x', 'y', '1', 2, 3)", "-", "-", 0, 0}, // colours must be numbers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        // A value that say does not set itself: an accepted call resets it to 0, a refused one
        // leaves 200, so the two can be told apart even if the text is the same.
        talk.textLine1->alpha = talk.textLine2->alpha = 200;
        const std::string before = talk.textLine1->text.value_or("");
        ASSERT_EQ(exec(c.call), "");
        // For a refused call the old text and the old alpha must both survive, as a restarted fade
        // alone would already be visible to the player.
        if (std::string(c.line1) == "-") {
            EXPECT_EQ(talk.textLine1->text.value_or(""), before);
            EXPECT_EQ(talk.textLine1->alpha, 200) << "untouched";
            continue;
        }
        EXPECT_EQ(*talk.textLine1->text, c.line1);
        EXPECT_EQ(*talk.textLine2->text, c.line2);
        EXPECT_EQ(talk.textLine1->color, c.colour1);
        EXPECT_EQ(talk.textLine2->color, c.colour2);
        EXPECT_EQ(talk.textLine1->alpha, 0) << "fades in anew";
        EXPECT_EQ(talk.textLine2->alpha, 0);
    }

    // Arguments after the second are ignored, unlike in say, where the count decides the form.
    ASSERT_EQ(exec("showCaption('ROUND 1', 'The heath', 'ignored')"), "");
    EXPECT_EQ(*talk.captionLine1->text, "ROUND 1");
    EXPECT_EQ(*talk.captionLine2->text, "The heath");
    EXPECT_EQ(talk.captionTimer, 364);
    // An accepted caption sets the timer to 364, so a timer still at 5 shows that the refused
    // calls did not restart it.
    talk.captionTimer = 5;
    for (const char* call : {"showCaption('only one')", "showCaption(nil, 'x')", "showCaption('x', true)"}) {
        ASSERT_EQ(exec(call), "") << call;
        EXPECT_EQ(talk.captionTimer, 5) << call;
        EXPECT_EQ(*talk.captionLine1->text, "ROUND 1") << call;
    }
}

// setActor, setWait, bringUp and bringDown check their arguments before they look for a
// conversation, so a script mistake is reported even when the call would have no effect. Missing,
// nil, boolean and string arguments are all errors, including the numeric string '0'.
TEST_F(TalkFunctions, FixedFormsCheckTheirArgumentsEvenWithNoConversation)
{
    struct Case {
        const char* call;
        const char* error; // "" = accepted
    };
    const Case cases[] = {
        {"setActor(0, 5)", ""},
        {"setWait(30)", ""},
        {"bringUp(1)", ""},
        {"bringDown(0)", ""},
        {"say('a', 'b', 1, 2, 3)", ""},
        {"showCaption('a', 'b')", ""},
        {"setActor(0)", "bad argument #2 to `setActor' (bad argument)"},
        {"setActor('0', 5)", "bad argument #1 to `setActor' (bad argument)"},
        {"setWait()", "bad argument #1 to `setWait' (bad argument)"},
        {"bringUp(true)", "bad argument #1 to `bringUp' (bad argument)"},
        {"bringDown(nil)", "bad argument #1 to `bringDown' (bad argument)"},
    };
    // Makes sure that the accepted calls below really run with no conversation.
    ASSERT_EQ(currentTalk, nullptr);
    for (const Case& c : cases) {
        const std::string result = exec(c.call);
        // The table holds the bare message; the prefix that exec() puts before errors is added
        // here.
        EXPECT_EQ(result, *c.error ? std::string("error: ") + c.error : "") << c.call;
    }
}

// The ending's 19 functions, pinned: a name that no table registers makes
// the set fail, and the ending gets its own setBackGround.
TEST(TalkApiSet, HoldsTheEndingsNineteenFunctions)
{
    // The comparison is by position, so changing the order of the names in the set fails the test
    // as well as adding or removing one.
    const std::vector<std::string> expected = {"loadGraphic", "deleteGraphic", "cutGraphic", "setBackGround",
        "loadSound", "playSound", "deleteSound", "playMusic", "stopMusic", "fadeMusic", "isMemberInTeam",
        "getGlobalVar", "setGlobalVar", "say", "setActor", "setWait", "bringUp", "bringDown", "dbgprint"};
    EXPECT_EQ(std::vector<std::string>(TalkApi.only.begin(), TalkApi.only.end()), expected);
    // Checks that each listed name has a registered function behind it; the comparison above
    // covers only the names.
    EXPECT_EQ(missingFunctions(TalkApi), std::vector<std::string>{});
    ScriptHost* ending = createScriptHost(TalkApi);
    for (const std::string& name : expected)
        EXPECT_EQ(evalLua(*ending, "type(" + name + ")"), "function") << name;
    // The ending's scripts do not see these names at all: they are nil, so calling one is a Lua
    // error and not a call that is ignored.
    EXPECT_EQ(evalLua(*ending, "startTalkEvent == nil and showCaption == nil and createEnemy == nil"), "true");

    // Records the last image number passed on. endingLink does not own it, so the pointer has to
    // be reset before this local object goes away.
    struct Picture : EndingLink {
        void setPicture(int image) override { shown = image; }
        int shown = 0;
    } picture;
    endingLink = &picture;
    EXPECT_EQ(execLua(*ending, "setBackGround(42)"), "");
    EXPECT_EQ(picture.shown, 42) << "the ending's picture, not a stage background";
    endingLink = nullptr;
    EXPECT_EQ(execLua(*ending, "setBackGround(43)"), "") << "no ending running: ignored";
    // The argument is checked even though no ending is running.
    EXPECT_EQ(execLua(*ending, "setBackGround('x')"), "error: bad argument #1 to `setBackGround' (bad argument)");
    destroyScriptHost(ending);

    // The stage set has every talk function, with the stage's setBackGround.
    ScriptHost* stage = createScriptHost(StageApi);
    for (const char* name : {"startTalkEvent", "say", "showCaption", "setActor", "setWait", "bringUp", "bringDown"})
        EXPECT_EQ(evalLua(*stage, std::string("type(") + name + ")"), "function") << name;
    // The link is set on purpose: if the stage's setBackGround went to the ending, shown would
    // change from 42 to 7.
    endingLink = &picture;
    EXPECT_EQ(execLua(*stage, "setBackGround(7)"), "");
    EXPECT_EQ(picture.shown, 42);
    endingLink = nullptr;
    destroyScriptHost(stage);
}

} // namespace
