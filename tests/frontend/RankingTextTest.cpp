/*
 * Checks the pure text functions of the ranking from tables of inputs and expected strings, with
 * no screen or input set up. They turn zero-based stages, places and table numbers into what is
 * shown, and make a printable name out of raw bytes.
 */
#include "frontend/RankingText.h"

#include <gtest/gtest.h>

namespace {

TEST(RankingText, StageTextByTable)
{
    struct Case {
        int table, stage;
        const char* text;
    };
    // Tables 0 to 3 show groups of five stages, so stage 9 is 9 / 5 + 1 = 2 and 9 % 5 + 1 = 5.
    // Tables 4 and 5 show a plain number and have only two stages, so ALL starts at 2 there and at
    // 20 elsewhere.
    const Case cases[] = {
        {0, 0, "1-1"},
        {1, 4, "1-5"},
        {2, 9, "2-5"},
        {3, 10, "3-1"},
        {0, 19, "4-5"},
        {0, 20, "ALL"},
        {0, 255, "ALL"},
        {4, 0, " 1"},
        {5, 1, " 2"},
        {4, 2, "ALL"},
        {5, 200, "ALL"},
    };
    for (const Case& c : cases) EXPECT_EQ(rankingStageText(c.table, c.stage), c.text) << c.table << "/" << c.stage;
}

TEST(RankingText, OrdinalsAndTitles)
{
    const char* ordinals[] = {" 1st", " 2nd", " 3rd", " 4th", " 5th", " 6th", " 7th", " 8th", " 9th", "10th"};
    for (int p = 0; p < 10; ++p) EXPECT_EQ(rankingOrdinalText(p), ordinals[p]);
    EXPECT_STREQ(rankingTableTitle(0), "NORMAL SINGLE");
    EXPECT_STREQ(rankingTableTitle(3), "EXPERT DOUBLE");
    EXPECT_STREQ(rankingTableTitle(5), "EXTRA DOUBLE");
    EXPECT_STREQ(rankingTableTitle(6), "");
    EXPECT_STREQ(rankingTableTitle(-1), "");
}

// Names from a foreign or damaged rank.dat: never more than eight
// characters, nothing but what the font can show.
TEST(RankingText, DisplayNameOfAnyBytes)
{
    struct Case {
        const char* what;
        char bytes[9];
        const char* shown;
    };
    // Each byte that cannot be shown becomes one question mark. The marks are escaped because two
    // of them before a bracket can be read as a trigraph.
    const Case cases[] = {
        {"plain", "BOT\0\0\0\0\0", "BOT"},
        {"spaces kept", "A B     ", "A B     "},
        {"no terminator", {'N', 'O', 'T', 'E', 'R', 'M', 'I', 'N', '8'}, "NOTERMIN"},
        {"control bytes", {'\x01', '\x1b', '[', '3', '1', 'm', '\t', '\x7f', 0}, "\?\?[31m\?\?"},
        {"invalid UTF-8", {'\xff', '\xfe', '\xc3', '(', '\xe2', '\x82', 0, 0, 0}, "\?\?\?(\?\?"},
        {"empty", {0}, ""},
        {"zero in the middle", {'A', 'B', 0, 'C', 'D', 0, 0, 0, 0}, "AB"},
    };
    for (const Case& c : cases) EXPECT_EQ(rankingDisplayName(c.bytes, 9), c.shown) << c.what;
    EXPECT_EQ(rankingDisplayName(nullptr, 9), "");
    EXPECT_EQ(rankingDisplayName("ABCDEFGHIJ", 4), "ABCD") << "never past the size given";
}

} // namespace
