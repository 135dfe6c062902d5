/*
 * Drives a TitleMenu on its own, frame by frame, and checks how it steps, slides and takes a
 * decision. A frame is one input() with the keys held in it, then one update(); an empty input()
 * between two presses lets the second count as new. A step press only marks the move, the next
 * update changes the item and sets up the slide, and the slide then runs back to idle. Some tests
 * write item, menuState and the labels directly, then use reshow to bring the menu into line with
 * them.
 */
#include "frontend/TitleMenu.h"
#include "frontend/FrontEndTestSupport.h"
#include "shell/Language.h"

namespace {

class TitleMenuTest : public FrontEndTest {
protected:
    // Frames until the menu is idle again (at most 100).
    int settle(TitleMenu& menu)
    {
        int n = 0;
        // The limit keeps a menu that never becomes idle from hanging the test; the caller then
        // gets 100.
        while (menu.menuState != TitleMenu::idle && n < 100) {
            input();
            menu.update();
            ++n;
        }
        return n;
    }
    // Returns six items: the one the menu starts on, then the one reached by each of five presses
    // of `button`.
    std::vector<int> walk(int button, bool extra)
    {
        settings.extraUnlocked = extra ? 1 : 0;
        TitleMenu menu({});
        std::vector<int> items{menu.item};
        for (int i = 0; i < 5; ++i) {
            // The first update takes the press and the second, with the keys released, sets up the
            // slide. settle() then runs it out, so the next press meets an idle menu.
            input({p1(button)});
            menu.update();
            input();
            menu.update();
            settle(menu);
            items.push_back(menu.item);
        }
        return items;
    }
};

TEST_F(TitleMenuTest, CursorOrderWithAndWithoutTheExtraGame)
{
    // The training row is never reached; the extra game only once unlocked;
    // practice, replay, how to play and network come before the ranking.
    EXPECT_EQ(walk(BtnRight, false), (std::vector<int>{0, 6, 7, 9, 8, 3}));
    // Left from the first item wraps round to the last. Five steps end on 9, before the extra
    // game's place, so the list is the same with it unlocked.
    EXPECT_EQ(walk(BtnLeft, false), (std::vector<int>{0, 5, 4, 3, 8, 9}));
    EXPECT_EQ(walk(BtnRight, true), (std::vector<int>{0, 1, 6, 7, 9, 8}));
    EXPECT_EQ(walk(BtnLeft, true), (std::vector<int>{0, 5, 4, 3, 8, 9}));
}

TEST_F(TitleMenuTest, ASlideLasts32FramesAndEndsOnTheBar)
{
    TitleMenu menu({});
    input({p1(BtnRight)});
    menu.update();
    EXPECT_EQ(menu.menuState, TitleMenu::startNext);
    input();
    menu.update(); // the slide is set up
    EXPECT_EQ(menu.menuState, TitleMenu::slidingLeft);
    EXPECT_EQ(menu.labelIn.x, 272);
    EXPECT_EQ(menu.labelIn.alpha, 0);
    // Counts the slide's frames alone, without the press and the set-up. The label covers 272 -
    // 144 = 128 pixels in them, 4 a frame on average.
    EXPECT_EQ(settle(menu), 32);
    EXPECT_EQ(menu.labelIn.x, 144);
    EXPECT_EQ(menu.labelOut.x, 144 - 64);
    // 255 is not a multiple of 32, so the fades may end past their limits; the checks accept that.
    EXPECT_GE(menu.labelIn.alpha, 255);
    EXPECT_LE(menu.labelOut.alpha, 0);
}

TEST_F(TitleMenuTest, APressOnTheLastFrameOfASlide)
{
    // Sliding left, the press starts the next slide; sliding right it is dropped.
    for (int button : {BtnRight, BtnLeft}) {
        TitleMenu menu({});
        input({p1(button)});
        menu.update();
        input();
        menu.update();
        // 31 of the slide's 32 frames pass here, which puts the press below on the last one.
        for (int i = 0; i < 31; ++i) {
            input();
            menu.update();
        }
        input({p1(button)});
        menu.update();
        EXPECT_EQ(menu.menuState, button == BtnRight ? TitleMenu::startNext : TitleMenu::idle) << button;
    }
}

TEST_F(TitleMenuTest, DecidingDuringASlideTakesTheNewItem)
{
    TitleMenu menu({});
    input({p2(BtnLeft)});
    menu.update();
    input();
    menu.update(); // item is now quit, sliding in
    input({p2(BtnStart)});
    menu.update();
    EXPECT_EQ(menu.menuState, TitleMenu::decided);
    EXPECT_EQ(menu.item, itemQuit);
    // Players count from 0, so 1 is the second player.
    EXPECT_EQ(menu.decidingPlayer, 1);
}

TEST_F(TitleMenuTest, BothPlayersDecidingInOneFrame)
{
    TitleMenu menu({});
    input({p1(BtnFireA), p2(BtnFireA)});
    menu.update();
    EXPECT_EQ(menu.menuState, TitleMenu::decided);
    // With both pressing in the same frame, the first player wins.
    EXPECT_EQ(menu.decidingPlayer, 0);
    // Once decided, later presses change nothing.
    input({p2(BtnStart), p2(BtnLeft)});
    menu.update();
    EXPECT_EQ(menu.decidingPlayer, 0);
    EXPECT_EQ(menu.item, itemStart);
}

TEST_F(TitleMenuTest, ReshowPutsTheItemBackOnTheBar)
{
    TitleMenu menu({});
    menu.item = itemConfig;
    menu.menuState = TitleMenu::reshow;
    // Values the bar does not use, so the checks below pass only if the reshow sets them.
    menu.labelIn.x = 3;
    menu.labelIn.alpha = 0;
    input();
    menu.update();
    EXPECT_EQ(menu.menuState, TitleMenu::idle);
    EXPECT_EQ(menu.labelIn.x, 144);
    EXPECT_EQ(menu.labelIn.alpha, 255);
    EXPECT_EQ(menu.item, itemConfig);
}

// The line under an item follows the language; a sheet without English
// lines keeps its Japanese ones, and a reshow after the configuration picks
// up a language changed there.
TEST_F(TitleMenuTest, TheItemsLineFollowsTheLanguage)
{
    // The language is global, so it is put back at the end for the tests that follow.
    const Language before = language;
    TitleMenuCells cells;
    for (int i = 0; i < kTitleItemRows; ++i) {
        cells.texts[i] = 100 + i;
        // Japanese lines are numbered from 100 and English ones from 200, so the image tells which
        // was taken. The -1 leaves quit without an English line.
        cells.textsEnglish[i] = i == itemQuit ? -1 : 200 + i;
    }
    language = Language::English;
    TitleMenu menu(cells);
    EXPECT_EQ(menu.textIn.image, 200 + itemStart);
    struct Case {
        Language lang;
        int item, shown;
    } cases[] = {
        {Language::English, itemConfig, 200 + itemConfig},
        {Language::English, itemQuit, 100 + itemQuit},
        {Language::Japanese, itemConfig, 100 + itemConfig},
    };
    for (const Case& c : cases) {
        language = c.lang;
        menu.item = c.item;
        menu.menuState = TitleMenu::reshow;
        input();
        menu.update();
        EXPECT_EQ(menu.textIn.image, c.shown) << c.item;
    }
    language = before;
}

TEST(TitleMenuItems, EveryOfferedItemHasAnActionAndAnUnknownItemStepsToTheFirst)
{
    int count = 0;
    const TitleMenuEntry* entries = titleMenuEntries(count);
    ASSERT_GT(count, 0);
    for (int i = 0; i < count; ++i) {
        EXPECT_GE(entries[i].item, 0);
        EXPECT_LT(entries[i].item, kTitleItemRows) << "each item has a row of the sheet";
        // Comparing addresses also rules out two entries for one item, since the lookup can return
        // only one of them.
        EXPECT_EQ(titleMenuEntry(entries[i].item), &entries[i]);
    }
    EXPECT_EQ(titleMenuEntry(99), nullptr);
    EXPECT_EQ(stepTitleItem(99, +1), itemStart);
}

} // namespace
