/*
 * Plays the how-to-play screen one frame at a time: input() sets the held keys and the counters,
 * then update() acts on them and returns true once the screen is to be left. A press counts only
 * in the frame a key goes down, so the tests put a released frame between two presses of the same
 * key. The last test needs no screen and checks how key names are filled into the texts.
 */
#include "frontend/HowToPlayScreen.h"
#include "frontend/FrontEndTestSupport.h"
#include "shell/KeyHints.h"

namespace {

class HowToPlayTest : public FrontEndTest {};

TEST_F(HowToPlayTest, PagesTurnBothWaysAndForwardPressesLeaveAfterTheLast)
{
    HowToPlayScreen screen(-1);
    input({p1(BtnLeft)});
    EXPECT_FALSE(screen.update());
    EXPECT_EQ(screen.page, HowToPlayScreen::kPageCount - 1) << "left from the first page wraps to the last";
    input();
    screen.update();
    input({p2(BtnRight)});
    screen.update();
    EXPECT_EQ(screen.page, 0) << "and right wraps back";
    // FireA (or Start) reads on page by page and leaves after the last.
    int presses = 0;
    bool left = false;
    // The first kPageCount - 1 presses turn a page and the last one leaves. The limit of 20 only
    // ends the loop if the screen never does.
    while (!left && presses < 20) {
        input({p1(presses % 2 ? BtnStart : BtnFireA)});
        left = screen.update();
        input();
        screen.update();
        ++presses;
    }
    EXPECT_TRUE(left);
    EXPECT_EQ(presses, HowToPlayScreen::kPageCount);
}

TEST_F(HowToPlayTest, FireBLeavesFromAnyPageAndHoldingDoesNothing)
{
    HowToPlayScreen screen(-1);
    input({p1(BtnRight)});
    screen.update();
    input({p1(BtnRight)}); // still held: not a new press
    screen.update();
    EXPECT_EQ(screen.page, 1);
    input({p2(BtnFireB)});
    EXPECT_TRUE(screen.update());
}

TEST_F(HowToPlayTest, TextsNameTheKeysOfTheLayoutInUse)
{
    struct Case {
        const char* name;
        bool altLayout;
        Language language;
        const char* expected;
    };
    const Case cases[] = {
        {"normal layout", false, Language::English, "D/G or Left/Right to choose, A or Right Shift"},
        {"alternative layout", true, Language::English, "Left/Right or D/G to choose, Z or A"},
        {"Japanese", false, Language::Japanese, "D/G または Left/Right"},
    };
    // Layout and language are globals the texts are built from, so both are set before each
    // lookup. The Japanese text holds only {LR}, so its row expects no FireA keys.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        assignKeys(c.altLayout);
        language = c.language;
        const std::string text = withKeys(tr("{LR} to choose, {A}", "{LR}"));
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
        EXPECT_EQ(text.find('{'), std::string::npos) << "every marker is filled: " << text;
    }
}

} // namespace
