// Kit fonts: face mapping, drawing, and the cache of rendered texts.
#include "KitFixture.h"

namespace {

using KitFonts = KitFixture;

constexpr Rgb kBlack{0, 0, 0};

// Bounding box of the non-black pixels in a region; false when there are none.
bool inkBox(int x0, int y0, int x1, int y1, int* left, int* right, Rgb* sample)
{
    bool any = false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            uint8_t r, g, b;
            ReadTargetPixel(x, y, &r, &g, &b);
            if (r || g || b) {
                // The first inked pixel sets both edges whatever the caller passed in; without
                // ink, left and right stay as they were.
                if (!any || x < *left) *left = x;
                if (!any || x > *right) *right = x;
                // A pixel replaces the sample when any one channel is higher. For text in a single
                // colour this climbs past the dim antialiased edges to the fully covered pixels.
                if (sample && (r > sample->r || g > sample->g || b > sample->b)) *sample = Rgb{r, g, b};
                any = true;
            }
        }
    return any;
}

TEST_F(KitFonts, DrawsTextInItsColourAtItsPlace)
{
    const int font = FontCreate("ＭＳ ゴシック", 15, -1, 2);
    ASSERT_GT(font, 0);
    clear(kBlack);
    DrawTextWithFont(100, 100, "HELLO ハロー", ColorOf(0, 255, 0), font);
    int left = 0, right = 0;
    Rgb brightest{0, 0, 0};
    ASSERT_TRUE(inkBox(90, 95, 260, 125, &left, &right, &brightest));
    EXPECT_GE(left, 100);
    // The first glyph may carry a little empty space on its left, so ink can begin up to 3 pixels
    // after x.
    EXPECT_LT(left, 104);
    EXPECT_EQ(brightest.r, 0);
    EXPECT_EQ(brightest.g, 255);
    EXPECT_EQ(brightest.b, 0);
    const int width = TextWidthWithFont("HELLO ハロー", font);
    // The right edge is inclusive, so the inked width is right + 1 - 100. The tolerance covers the
    // blank margins that an advance width includes and ink does not.
    EXPECT_NEAR(right + 1 - 100, width, 3);
    EXPECT_GT(width, 60);
}

TEST_F(KitFonts, FacesMapToFixedAndProportionalGothic)
{
    const int fixed = FontCreate("ＭＳ ゴシック", 16, -1, 0);
    const int proportional = FontCreate("ＭＳ Ｐゴシック", 16, -1, 0);
    const int unknown = FontCreate("No Such Face", 16, -1, 0);
    ASSERT_GT(fixed, 0);
    ASSERT_GT(proportional, 0);
    ASSERT_GT(unknown, 0);
    // In the fixed face every half-width letter has the same advance.
    EXPECT_EQ(TextWidthWithFont("iiii", fixed), TextWidthWithFont("WWWW", fixed));
    EXPECT_LT(TextWidthWithFont("iiii", proportional), TextWidthWithFont("WWWW", proportional));
    // An unknown face name still gives a font, with the same widths as the fixed face.
    EXPECT_EQ(TextWidthWithFont("iiiiWW", unknown), TextWidthWithFont("iiiiWW", fixed));
    // Size is in pixels: a larger font is wider.
    const int big = FontCreate("ＭＳ ゴシック", 32, -1, 0);
    // 32 is twice 16, so the width doubles, give or take 2 pixels of rounding.
    EXPECT_NEAR(TextWidthWithFont("ABCD", big), 2 * TextWidthWithFont("ABCD", fixed), 2);
}

TEST_F(KitFonts, UnchangedTextIsRenderedOnce)
{
    const int font = FontCreate("ＭＳ ゴシック", 12, 1, 0);
    // The counter is compared with its value at the start, so the checks below do not rely on it
    // being zero.
    const int before = TextRenderCount();
    for (int frame = 0; frame < 5; ++frame) {
        DrawTextWithFont(0, 0, "SCORE", ColorOf(255, 255, 255), font);
        // Only colour and position differ from the line above, and neither may cause a new
        // rendering: ten draws over five frames count as one.
        DrawTextWithFont(1, 1, "SCORE", ColorOf(0, 0, 0), font); // its shadow
    }
    EXPECT_EQ(TextRenderCount() - before, 1);
    DrawTextWithFont(0, 0, "SCORE 2", ColorOf(255, 255, 255), font);
    EXPECT_EQ(TextRenderCount() - before, 2);
    const int other = FontCreate("ＭＳ ゴシック", 14, 1, 0);
    // The same text in another font is a separate rendering, which makes three.
    DrawTextWithFont(0, 0, "SCORE", ColorOf(255, 255, 255), other);
    EXPECT_EQ(TextRenderCount() - before, 3);
}

TEST_F(KitFonts, CacheIsBoundedAndForgetsDeletedFonts)
{
    const int font = FontCreate("ＭＳ ゴシック", 12, 1, 0);
    for (int i = 0; i < 2000; ++i) DrawTextWithFont(0, 0, std::to_string(i).c_str(), ColorOf(255, 255, 255), font);
    EXPECT_LE(TextCacheSize(), 512);
    // The lower bound makes sure that staying under the limit is not achieved by throwing nearly
    // everything away.
    EXPECT_GT(TextCacheSize(), 100);
    // The most recent texts are still cached.
    const int before = TextRenderCount();
    DrawTextWithFont(0, 0, "1999", ColorOf(255, 255, 255), font);
    // "1999" was the last text of the loop, so drawing it again must not render.
    EXPECT_EQ(TextRenderCount(), before);
    FontDelete(font);
    // Every cached text here belongs to this one font, so deleting it has to empty the cache.
    EXPECT_EQ(TextCacheSize(), 0);
}

TEST_F(KitFonts, BadFontsAndTextsDrawNothing)
{
    const int font = FontCreate("ＭＳ ゴシック", 12, 1, 0);
    FontDelete(font);
    FontDelete(font);
    clear(kBlack);
    // A negative handle, zero, a deleted one and one never issued.
    for (int handle : {-1, 0, font, 99999}) {
        DrawTextWithFont(10, 10, "TEXT", ColorOf(255, 255, 255), handle);
        EXPECT_EQ(TextWidthWithFont("TEXT", handle), 0);
    }
    const int live = FontCreate("ＭＳ ゴシック", 12, 1, 0);
    DrawTextWithFont(10, 10, nullptr, ColorOf(255, 255, 255), live);
    DrawTextWithFont(10, 10, "", ColorOf(255, 255, 255), live);
    EXPECT_EQ(TextWidthWithFont(nullptr, live), 0);
    int left = 0, right = 0;
    // The region covers (10, 10), where any of the draws above would have left ink. The malformed
    // text comes after this check because it is free to draw something.
    EXPECT_FALSE(inkBox(0, 0, 80, 40, &left, &right, nullptr));
    DrawTextWithFont(10, 10, "\xff\xfe broken", ColorOf(255, 255, 255), live); // must not crash
    EXPECT_GT(FontCreate(nullptr, 0, 0, 0), 0);
}

// A plain TEST does not run the fixture, so PlatformInit is not called here.
TEST(KitFontsWithoutInit, NoFontsBeforeInit)
{
    EXPECT_EQ(FontCreate("ＭＳ ゴシック", 12, 1, 0), -1);
    DrawTextWithFont(0, 0, "x", 0, 1);
    EXPECT_EQ(TextWidthWithFont("x", 1), 0);
}

} // namespace
