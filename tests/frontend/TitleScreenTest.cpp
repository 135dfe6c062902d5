/*
 * Runs a whole TitleScreen together with the fader and checks what a decision leads to: a scene
 * request, a quit request or a sub-screen. Starting a game and quitting fade to black first, and
 * only then does update() return true. A sub-screen lives in title.overlay while the title stays;
 * when it closes, the menu reshows the same item. The fader and the director outlive a title, so
 * tests that run several titles reset the fader between them.
 */
#include "frontend/TitleScreen.h"
#include "frontend/ConfigScreen.h"
#include "frontend/FrontEndTestSupport.h"
#include "frontend/HowToPlayScreen.h"
#include "frontend/RankingViewer.h"
#include "support/TempDir.h"

namespace {

class TitleScreenTest : public FrontEndTest {
protected:
    // One frame as the loop runs it: the title, then the fader.
    bool frame(TitleScreen& title, std::initializer_list<Key> held = {})
    {
        input(held);
        const bool done = title.update();
        fader.update();
        return done;
    }
    // Frames until the title ends, pressing `key` once at frame `at`.
    int runUntilDone(TitleScreen& title, int at, Key key)
    {
        // Frames count from 1, and the result is the frame in which update() returned true, or -1
        // if none did. The key is held for frame `at` only.
        for (int n = 1; n < 2000; ++n) {
            bool done = n == at ? frame(title, {key}) : frame(title);
            if (done) return n;
        }
        return -1;
    }
};

TEST_F(TitleScreenTest, StartFadesToBlackThenStartsANormalGameForTheDecidingPlayer)
{
    TitleScreen title;
    EXPECT_EQ(TitleScreen::current, &title);
    const int n = runUntilDone(title, 10, p2(BtnFireA));
    // Decided in frame 10, the fade-out starts in 11 and is black 56 frames later.
    EXPECT_EQ(n, 10 + 1 + 56);
    // The request's second value is 1 for the extra game and its third is the deciding player,
    // here the second one.
    EXPECT_EQ(director.requests, (std::vector<SceneRequest>{{SceneNewGame, 0, 1}}));
    EXPECT_EQ(fader.state, ScreenFader::Black);
    EXPECT_EQ(quitRequested, 0);
}

TEST_F(TitleScreenTest, ExtraStartAndQuit)
{
    settings.extraUnlocked = 1;
    {
        TitleScreen title;
        frame(title);
        frame(title, {p1(BtnRight)}); // start -> extra
        // Frame 50 leaves ample time for the slide begun above, which needs one frame of set-up
        // and 32 of movement.
        EXPECT_GT(runUntilDone(title, 50, p1(BtnStart)), 0);
        EXPECT_EQ(director.requests, (std::vector<SceneRequest>{{SceneNewGame, 1, 0}}));
    }
    director.requests.clear();
    // The first title left the fader black, so the second needs a fresh one.
    fader = ScreenFader{};
    TitleScreen title;
    frame(title);
    frame(title, {p1(BtnLeft)}); // start -> quit
    EXPECT_GT(runUntilDone(title, 50, p1(BtnFireA)), 0);
    EXPECT_TRUE(director.requests.empty());
    EXPECT_EQ(quitRequested, 1);
}

TEST_F(TitleScreenTest, SubScreensOpenOverTheTitleWithoutFadingToBlack)
{
    struct Case {
        int button, presses; // left: start -> quit -> config -> ranking -> how to play
        int item;
    };
    // How to play takes five presses because another item lies between it and the ranking.
    for (Case c : {Case{BtnLeft, 3, itemRanking}, Case{BtnLeft, 2, itemConfig}, Case{BtnLeft, 5, itemHowTo}}) {
        SCOPED_TRACE(c.item);
        fader = ScreenFader{};
        TitleScreen title;
        frame(title);
        for (int n = 0; n < c.presses; ++n) {
            frame(title, {p1(c.button)});
            // 40 frames cover the set-up and the 32 frames of the slide, so the next press meets
            // an idle menu.
            for (int i = 0; i < 40; ++i) frame(title);
        }
        // The decision falls in this frame, and the sub-screen must exist after the next.
        frame(title, {p1(BtnFireA)});
        frame(title);
        ASSERT_NE(title.overlay, nullptr);
        // Both sides are compared as truth values, so these three lines also check that the
        // overlay is not one of the other two types.
        EXPECT_EQ(dynamic_cast<RankingViewer*>(title.overlay.get()) != nullptr, c.item == itemRanking);
        EXPECT_EQ(dynamic_cast<ConfigScreen*>(title.overlay.get()) != nullptr, c.item == itemConfig);
        EXPECT_EQ(dynamic_cast<HowToPlayScreen*>(title.overlay.get()) != nullptr, c.item == itemHowTo);
        for (int i = 0; i < 60; ++i) frame(title);
        EXPECT_EQ(title.overlayAlpha, 127) << "the veil stops at half";
        EXPECT_LE(title.footerStrip->alpha, 0) << "the logo and footer fade away";
        EXPECT_EQ(fader.state, ScreenFader::Idle);
        // Leave: the ranking and the how-to pages by FireB, the
        // configuration by saving.
        TempDir dir;
        if (c.item != itemConfig) {
            frame(title, {p1(BtnFireB)});
        } else {
            frame(title, {p1(BtnFireB)}); // to "Save and return"
            frame(title, {p1(BtnFireA)});
        }
        // The overlay must be gone in the very frame of the closing press; only the fades back
        // take the frames below.
        EXPECT_EQ(title.overlay, nullptr);
        EXPECT_EQ(title.phase, TitleScreen::menuRuns);
        EXPECT_EQ(title.menu->menuState, TitleMenu::reshow);
        for (int i = 0; i < 30; ++i) frame(title);
        EXPECT_EQ(title.menu->menuState, TitleMenu::idle);
        EXPECT_EQ(title.menu->item, c.item) << "the last item stays selected";
        EXPECT_EQ(title.overlayAlpha, 0);
        EXPECT_GE(title.footerStrip->alpha, 255);
        EXPECT_TRUE(director.requests.empty());
    }
}

TEST_F(TitleScreenTest, EveryKeyHeldAtOnce)
{
    TitleScreen title;
    // Held from before the title: nothing is pressed, nothing happens.
    for (int n = 1; n <= 100; ++n) {
        inputEverything();
        ASSERT_FALSE(title.update());
        fader.update();
    }
    EXPECT_EQ(title.menu->menuState, TitleMenu::idle);
    EXPECT_EQ(title.menu->item, itemStart);
    // Let go and press everything again: player 1 starts one normal game.
    frame(title);
    // 100 held frames and one released frame have passed, so the new press falls in frame 102. The
    // keys stay down afterwards, which counts as no further press.
    int n = 102;
    for (; n < 500; ++n) {
        inputEverything();
        bool done = title.update();
        fader.update();
        if (done) break;
    }
    // As with a single key: one frame until the fade starts and 56 until black, which makes 159.
    EXPECT_EQ(n, 102 + 1 + 56);
    EXPECT_EQ(director.requests, (std::vector<SceneRequest>{{SceneNewGame, 0, 0}}));
    EXPECT_EQ(quitRequested, 0);
}

TEST_F(TitleScreenTest, TheTitleGoneLeavesNoCurrentScreen)
{
    {
        // Built and destroyed within the block, so the check below sees what the destructor left.
        TitleScreen title;
    }
    EXPECT_EQ(TitleScreen::current, nullptr);
}

} // namespace
