// The staff roll: what each style character chooses, when lines are
// released and when the roll is over, and the shape of the game's text.

#include "frontend/StaffRoll.h"
#include "shell/Draw.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The bitmap fonts' glyph sizes, as the common assets set them.
class StaffRollTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fonts are globals shared with other tests, so they are kept here and put back in
        // TearDown. Only the sizes matter: width decides where a line is placed, height when it
        // has left the screen.
        saved[0] = font16, saved[1] = fontHalf16, saved[2] = font8;
        font16.width = 16, font16.height = 16;
        fontHalf16.width = 8, fontHalf16.height = 16;
        font8.width = 8, font8.height = 8;
    }
    void TearDown() override { font16 = saved[0], fontHalf16 = saved[1], font8 = saved[2]; }
    BitmapFont saved[3];
};

RollLine& lineAt(StaffRoll& roll, size_t k)
{
    // at() throws if the line has not been released or is already gone. The cast is unchecked and
    // relies on the roll putting only RollLine objects into sprites.
    return static_cast<RollLine&>(*roll.sprites.at(k));
}

TEST_F(StaffRollTest, StylesChooseFontColourGapAndPlace)
{
    struct Case {
        const char* line;
        const BitmapFont* font;
        int red, green, blue;
        int gap;
        int x;
    };
    // The first character of a line is its style, the second its placement, the rest the text
    // shown. Centred text has its middle at x 496, left text starts at 384 and right text ends at
    // 608. For hcSTAFF that is five letters of 16 pixels, 80 wide, so x is 496 - 40 = 456.
    const Case cases[] = {
        {"hcSTAFF", &font16, 255, 255, 255, 35, 496 - 80 / 2},
        {"glMusic", &fontHalf16, 192, 255, 192, 35, 384},
        {"wrthe qtr team", &fontHalf16, 255, 255, 255, 35, 608 - 12 * 8},
        {"scsmall", &font8, 255, 255, 255, 20, 496 - 40 / 2},
        {"w?odd", &fontHalf16, 255, 255, 255, 35, 496 - 24 / 2}, // any other placement: centred
        {"xlplain", &fontHalf16, 255, 255, 255, 0, 384},         // any other style: next line at once
        {"hrabc", &font16, 255, 255, 255, 35, 608 - 48},
        {"wc", &fontHalf16, 255, 255, 255, 35, 496}, // a blank
        {"h", &font16, 255, 255, 255, 35, 496},      // shorter than its style
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const char* text[] = {c.line};
        StaffRoll roll(text);
        roll.start();
        roll.update();
        ASSERT_EQ(roll.sprites.size(), 1u);
        RollLine& line = lineAt(roll, 0);
        EXPECT_EQ(line.font, c.font);
        EXPECT_EQ(line.red, c.red);
        EXPECT_EQ(line.green, c.green);
        EXPECT_EQ(line.blue, c.blue);
        // The countdown is set by the line just released and is the number of frames until the
        // next one.
        EXPECT_EQ(roll.countdown, c.gap);
        EXPECT_EQ(line.x, c.x);
        EXPECT_EQ(line.y, 479 - 0.5) << "released at 479 and moved in the same frame";
        EXPECT_EQ(line.height, c.font->height);
    }
    EXPECT_EQ(rollX('c', 33), 496 - 16) << "half the width, toward zero";
}

TEST_F(StaffRollTest, NothingMovesBeforeTheStart)
{
    StaffRoll roll;
    // Fifty frames are longer than the largest gap of 35, so a roll that ran without start() would
    // have released lines by now.
    for (int n = 0; n < 50; ++n) EXPECT_FALSE(roll.update());
    EXPECT_TRUE(roll.sprites.empty());
    EXPECT_EQ(roll.next, 0u);
}

TEST_F(StaffRollTest, TheGamesRollReleasesItsLastLine7775FramesAfterItsFirst)
{
    StaffRoll roll;
    ASSERT_EQ(roll.lines.size(), 224u);
    roll.start();
    int frame = 0;
    int lastReleased = -1;
    bool done = false;
    for (; frame < 10000 && !done; ++frame) {
        const size_t before = roll.next;
        done = roll.update();
        if (roll.next == 224 && before == 223) lastReleased = frame;
    }
    EXPECT_EQ(lastReleased, 7775);
    // The last line (16 pixels high, from y 479) leaves the top 992 frames
    // after its release.
    EXPECT_EQ(frame - 1, 7775 + 991);
    EXPECT_TRUE(roll.sprites.empty());
}

TEST_F(StaffRollTest, LinesScrollUpAndLeaveOffTheTop)
{
    const char* text[] = {"wcone", "wctwo"};
    StaffRoll roll(text);
    roll.start();
    roll.update();
    // The update above released the first line and moved it once. The last of these 35 releases
    // the second, so the first has moved 36 times, to 461, and the second once, to 478.5.
    for (int n = 0; n < 35; ++n) roll.update();
    ASSERT_EQ(roll.sprites.size(), 2u);
    EXPECT_EQ(lineAt(roll, 0).y, 479 - 0.5 * 36);
    EXPECT_EQ(lineAt(roll, 1).y, 479 - 0.5) << "35 frames later, 17.5 pixels below";
    int frames = 0;
    while (!roll.update() && frames < 2000) ++frames;
    EXPECT_TRUE(roll.sprites.empty());
    EXPECT_LT(frames, 2000);
}

// The game's text keeps the roll's structure: the role headings on their
// lines, every role credited to the team, blanks where blanks belong, and
// every line inside the right half of the screen.
TEST_F(StaffRollTest, TheGamesTextKeepsTheStructure)
{
    const std::vector<std::string> lines(staffRollText().begin(), staffRollText().end());
    ASSERT_EQ(lines.size(), 224u);
    struct Heading {
        int line; // 1-based
        const char* text;
    };
    const Heading headings[] = {{1, "hcVEILMOOR COGSAGA"}, {2, "hcSTAFF"}, {7, "glOriginal Plan"}, {14, "glCode"},
        {19, "glLevel Design"}, {31, "glObjects Artwork"}, {38, "glBackground Artwork"}, {43, "glDesign works"},
        {51, "glIllustrations"}, {56, "glMusic"}, {67, "glTester"}, {76, "glPackage works"}, {82, "glDirection"},
        {218, "hcVEILMOOR COGSAGA"}, {219, "sc- Tipsyturrets Battle   "}, {220, "sc       in the Hinterfold. -"}};
    for (const Heading& h : headings) {
        EXPECT_EQ(lines[h.line - 1], h.text) << h.line;
        if (h.line >= 7 && h.line <= 82) {
            EXPECT_EQ(lines[h.line + 1], "wrthe qtr team") << "credited first, after one blank: " << h.line;
        }
    }
    const int blanks[] = {3, 4, 5, 6, 89, 203, 204, 205, 206, 209, 210, 211, 214, 215, 216, 217, 221, 222};
    for (int b : blanks) EXPECT_EQ(lines[b - 1], "wl") << b;
    for (int k : {87, 88}) EXPECT_EQ(lines[k - 1].substr(0, 2), "gl") << k;
    for (int k : {207, 208, 223, 224}) EXPECT_EQ(lines[k - 1].substr(0, 2), "wr") << k;
    for (int k : {212, 213}) EXPECT_EQ(lines[k - 1].substr(0, 2), "wc") << k;
    int names = 0;
    for (int k = 90; k <= 202; ++k) {
        const std::string& l = lines[k - 1];
        EXPECT_TRUE(l == "wl" || l.rfind("wr", 0) == 0) << k << ": " << l;
        if (l != "wl") ++names;
    }
    EXPECT_EQ(names, 63) << "greeted names";
    for (const std::string& l : lines) {
        const RollStyle style = rollStyle(l[0]);
        // Every line needs its two leading characters, or the subtraction would wrap around. The
        // title has 16 letters of 16 pixels, 256 wide; centred it runs from 368 to 624, inside the
        // limits below.
        const int width = static_cast<int>(l.size() - 2) * style.font->width;
        const int x = rollX(l[1], width);
        EXPECT_GE(x, 360) << l;
        EXPECT_LE(x + width, 640) << l;
        // Small-style lines are exempt because they use runs of spaces to set their text in place.
        EXPECT_EQ(l.find("  ", 0) == std::string::npos || l[0] == 's', true) << "no stray double spaces: " << l;
    }
}

} // namespace
