#include "frontend/LogoScreen.h"
#include "frontend/NoticeScreen.h"
#include "frontend/VersionScreen.h"

#include "shell/TextBoxes.h"
#include "shell/FrameState.h"
#include "shell/Input.h"
#include "shell/ScreenFader.h"
#include "shell/Settings.h"
#include "shell/TaskList.h"
#include "support/GameGlobals.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

class TimedScreens : public GameGlobalsTest {
protected:
    void SetUp() override
    {
        screenFader = &fader;
        inputSet = createInputSet();
        assignKeys(false);
    }
    void TearDown() override
    {
        taskList.destroyAll();
        screenFader = nullptr;
    }
    // One frame as the loop runs it: input, the screen, then the fader.
    bool frame(Task& screen, bool fireA = false)
    {
        keyboardState[30] = fireA ? 1 : 0;
        updateInput(0);
        updateInput(1);
        bool done = screen.update();
        fader.update();
        return done;
    }
    int framesUntilDone(Task& screen, int skipAt = -1)
    {
        for (int n = 1; n < 5000; ++n)
            if (frame(screen, n == skipAt)) return n;
        return -1;
    }
    ScreenFader fader;
};

TEST_F(TimedScreens, VersionScreenRunsItsPhasesThenAppendsTheNotice)
{
    VersionScreen screen;
    // 1 frame to start the fade, 25 of fade-in, hold 60, 1 to start the
    // fade-out, 25 of fade-out; hand-over seen on the next frame.
    int n = framesUntilDone(screen);
    EXPECT_EQ(n, 1 + 25 + 60 + 1 + 25);
    ASSERT_EQ(taskList.size(), 1u);
}

TEST_F(TimedScreens, VersionScreenNamesTheSystemItWasBuiltFor)
{
    std::vector<TextBox> boxes;
    recordTextBoxes(&boxes);
    VersionScreen().draw();
    recordTextBoxes(nullptr);
    ASSERT_EQ(boxes.size(), 4u);
#if defined(__linux__)
    EXPECT_EQ(boxes[3].text, "for Linux");
#endif
#if !defined(_WIN32)
    EXPECT_NE(boxes[3].text, "for WIN32") << "only a Windows build says so";
#endif
}

TEST_F(TimedScreens, SkipOnlyCountsInTheHold)
{
    struct Case {
        int skipAt;
        int expected;
    };
    // Frame 3 is inside the fade-in (ignored); frame 26 is the first hold
    // frame (phase 2 is entered and the hold ends at once).
    for (Case c : {Case{3, 112}, Case{26, 26 + 1 + 25}, Case{50, 50 + 1 + 25}}) {
        VersionScreen screen;
        fader = ScreenFader{};
        EXPECT_EQ(framesUntilDone(screen, c.skipAt), c.expected) << c.skipAt;
        taskList.destroyAll();
    }
}

TEST_F(TimedScreens, HeldButtonDoesNotSkip)
{
    VersionScreen screen;
    int n = 0;
    for (n = 1; n < 500; ++n)
        if (frame(screen, true)) break; // held from the first frame: pressed only once, during the fade
    EXPECT_EQ(n, 112);
}

TEST_F(TimedScreens, NoticeAndLogoHoldTimes)
{
    NoticeScreen notice;
    EXPECT_EQ(framesUntilDone(notice), 1 + 50 + 600 + 1 + 50);
    LogoScreen logo;
    fader = ScreenFader{};
    EXPECT_EQ(framesUntilDone(logo), 1 + 25 + 180 + 1 + 25 + 1);
}

} // namespace
