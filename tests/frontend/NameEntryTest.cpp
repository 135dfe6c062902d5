/*
 * Types into the name entry through simulated key presses and checks the cursor, the name and the
 * done flags after them. Each frame sets the keys first and then updates the entry, which handles
 * both players in one update. The state is kept per player, index 0 for player 1 and 1 for player
 * 2, and a player who does not enter is marked done in the first update.
 */
#include "frontend/NameEntry.h"
#include "frontend/FrontEndTestSupport.h"

namespace {

class NameEntryTest : public FrontEndTest {
protected:
    NameEntrySetup single(int player = 0)
    {
        // Position and stage count from zero: position 3 reads as 4th, and stage 7 with five
        // stages to a group is 7 / 5 + 1 = 2 and 7 % 5 + 1 = 3, so 2-3.
        NameEntrySetup s;
        s.position = 3;
        s.score = 55000;
        s.stage = 7;
        s.namingPlayer = player;
        return s;
    }
    void frame(NameEntry& entry, std::initializer_list<Key> held = {})
    {
        input(held);
        entry.update();
    }
    // Press a key and let go.
    void tap(NameEntry& entry, Key key)
    {
        frame(entry, {key});
        frame(entry);
    }
};

TEST_F(NameEntryTest, StartsBlankWithTheTextsOfThePlace)
{
    NameEntry entry({}, single(1));
    EXPECT_EQ(entry.name(1), "        ");
    EXPECT_EQ(entry.ordinalText, " 4th");
    EXPECT_EQ(entry.stageText, "2-3");
    EXPECT_EQ(entry.column[0], 0);
    EXPECT_EQ(entry.column[1], 15);
    frame(entry);
    EXPECT_EQ(entry.done[0], 1) << "the player who does not enter is done at once";
    EXPECT_EQ(entry.done[1], 0);
}

TEST_F(NameEntryTest, NineLettersKeepTheFirstSevenAndTheNinth)
{
    NameEntry entry({}, single());
    // The first seven letters move namePos from 0 to 7, where it stays. H goes into that last
    // place and I, the ninth, overwrites it.
    for (int i = 0; i < 9; ++i) {
        tap(entry, p1(BtnFireA));
        tap(entry, p1(BtnRight));
    }
    EXPECT_EQ(entry.name(0), "ABCDEFGI");
    EXPECT_EQ(entry.namePos[0], 7);
    tap(entry, p1(BtnFireB));
    EXPECT_EQ(entry.name(0), "ABCDEF  ") << "back clears the last place and the one before";
    EXPECT_EQ(entry.namePos[0], 6);
}

TEST_F(NameEntryTest, BackOnAnEmptyNameStaysAtTheStart)
{
    NameEntry entry({}, single());
    tap(entry, p1(BtnFireB));
    // The back cell (row 5, column 14) does the same.
    tap(entry, p1(BtnUp));
    // From column 0 and row 0, up wraps to row 5, and two steps left go to 15 and then 14.
    tap(entry, p1(BtnLeft));
    tap(entry, p1(BtnLeft));
    EXPECT_EQ(nameGridAt(entry.column[0], entry.row[0]), kNameBack);
    tap(entry, p1(BtnFireA));
    EXPECT_EQ(entry.namePos[0], 0);
    EXPECT_EQ(entry.name(0), "        ");
    EXPECT_EQ(entry.done[0], 0);
    // The end cell finishes like Start.
    tap(entry, p1(BtnRight));
    tap(entry, p1(BtnFireA));
    EXPECT_EQ(entry.done[0], 1);
}

TEST_F(NameEntryTest, AHeldDirectionRepeatsEverySixthFrameAfterTwelve)
{
    NameEntry entry({}, single());
    std::vector<int> moves;
    for (int held = 1; held <= 30; ++held) {
        const int before = entry.column[0];
        frame(entry, {p1(BtnRight)});
        if (entry.column[0] != before) moves.push_back(held);
    }
    // Frame 1 is the press itself. Frame 12 does not move yet; the repeats fall on the multiples
    // of six after it.
    EXPECT_EQ(moves, (std::vector<int>{1, 18, 24, 30}));
}

TEST_F(NameEntryTest, CursorsWrapAtEveryEdge)
{
    NameEntry entry({}, single());
    tap(entry, p1(BtnLeft));
    tap(entry, p1(BtnUp));
    EXPECT_EQ(entry.column[0], 15);
    EXPECT_EQ(entry.row[0], 5);
    tap(entry, p1(BtnRight));
    tap(entry, p1(BtnDown));
    EXPECT_EQ(entry.column[0], 0);
    EXPECT_EQ(entry.row[0], 0);
}

TEST_F(NameEntryTest, ADoubleEntryTakesEachPlayersOwnKeys)
{
    NameEntrySetup s = single();
    s.doubleEntry = true;
    NameEntry entry({}, s);
    tap(entry, p1(BtnFireA)); // player 1 types A
    tap(entry, p2(BtnFireA)); // player 2 types P (column 15)
    tap(entry, p1(BtnStart));
    EXPECT_EQ(entry.done[0], 1);
    EXPECT_EQ(entry.done[1], 0);
    tap(entry, p1(BtnFireA)); // a finished player types no more
    tap(entry, p2(BtnDown));
    // Player 2's cursor is still in column 15, so one step down reaches the cell below P.
    tap(entry, p2(BtnFireA)); // @
    tap(entry, p2(BtnStart));
    EXPECT_EQ(entry.name(0), "A       ");
    EXPECT_EQ(entry.name(1), "P@      ");
    EXPECT_EQ(entry.done[1], 1);
}

TEST_F(NameEntryTest, ClosingFadesOver64FramesAndThenEnds)
{
    NameEntry entry({}, single());
    EXPECT_TRUE(entry.close());
    EXPECT_FALSE(entry.close()) << "only once";
    // n starts at 1 and grows with each update that returns false, so it ends as the number of the
    // update that returned true: the 66th.
    int n = 1;
    while (!entry.update() && n < 200) ++n;
    EXPECT_EQ(n, 66);
}

TEST_F(NameEntryTest, EveryKeyHeldAtOnce)
{
    NameEntrySetup s = single();
    s.doubleEntry = true;
    NameEntry entry({}, s);
    for (int n = 0; n < 120; ++n) {
        inputEverything();
        entry.update();
        for (int p = 0; p < 2; ++p) {
            EXPECT_GE(entry.column[p], 0);
            EXPECT_LT(entry.column[p], kNameGridColumns);
            EXPECT_GE(entry.row[p], 0);
            EXPECT_LT(entry.row[p], kNameGridRows);
            EXPECT_GE(entry.namePos[p], 0);
            // namePos must stay a valid index into the name even when all places are filled, so it
            // never reaches kNameLength.
            EXPECT_LT(entry.namePos[p], kNameLength);
        }
    }
    // The first frame typed a letter, took it back and finished: both
    // names are blank and both players are done.
    EXPECT_EQ(entry.name(0), "        ");
    EXPECT_EQ(entry.name(1), "        ");
    EXPECT_EQ(entry.done[0] + entry.done[1], 2);
}

} // namespace
