// Bitmap text and score digits land where they should: each glyph is a
// small image of its own colour, and the render target is read back.

#include "shell/Draw.h"

#include "platform/Kit.h"
#include "support/Pixels.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

class Draw : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(px.started); }
    Pixels px;
};

TEST_F(Draw, NumberDigitsRightAlignedWithTighten)
{
    // Digit d of colour row 2 is red d*20+40.
    for (int d = 0; d < 10; ++d) scoreDigits[20 + d] = px.solid(16, 16, {static_cast<uint8_t>(40 + 20 * d), 0, 0});
    drawNumber(1234, 300, 2, 10, 2);
    const int xs[] = {286, 272, 258, 244};
    const int digits[] = {4, 3, 2, 1};
    // Digits overlap by two pixels; each later (higher) digit covers the
    // left edge of the one before, so look at each digit's middle.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(px.at(xs[i] + 8, 11), (PixelRgb{static_cast<uint8_t>(40 + 20 * digits[i]), 0, 0})) << i;
    EXPECT_EQ(px.at(244, 11).r, 60) << "leftmost digit starts at 244";
    EXPECT_EQ(px.at(243, 11), (PixelRgb{0, 0, 0}));
    EXPECT_EQ(px.at(301, 25).r, 120) << "the units end at 286 + 15";
    EXPECT_EQ(px.at(302, 11), (PixelRgb{0, 0, 0}));
    for (int& d : scoreDigits) d = -1;
}

TEST_F(Draw, ZeroIsOneDigit)
{
    scoreDigits[0] = px.solid(16, 16, {0, 200, 0});
    drawNumber(0, 100, 0, 10, 0);
    EXPECT_EQ(px.at(84, 10).g, 200);
    EXPECT_EQ(px.at(99, 25).g, 200);
    EXPECT_EQ(px.at(83, 10).g, 0);
    EXPECT_EQ(px.at(100, 10).g, 0);
    scoreDigits[0] = -1;
}

TEST_F(Draw, CenteredBitmapText)
{
    BitmapFont font;
    for (int& g : font.glyphs) g = -1;
    font.width = font.height = 16;
    font.glyphs['A'] = px.solid(16, 16, {255, 0, 0});
    font.glyphs['B'] = px.solid(16, 16, {0, 255, 0});
    font.glyphs['C'] = px.solid(16, 16, {0, 0, 255});
    drawBitmapTextCentered("ABC", 240, font, 320);
    EXPECT_EQ(px.at(296, 233), (PixelRgb{255, 0, 0}));
    EXPECT_EQ(px.at(312, 233), (PixelRgb{0, 255, 0}));
    EXPECT_EQ(px.at(343, 248), (PixelRgb{0, 0, 255}));
    EXPECT_EQ(px.at(296, 232), (PixelRgb{0, 0, 0})) << "tops at 232 + 1";
}

TEST_F(Draw, ImageQuadPivotScaleAndRotation)
{
    int img = px.solid(20, 10, {255, 255, 255});
    // Pivot (0, 0) at (100, 100), doubled along x: covers x 100..139, y 100..109.
    drawImageQuad(img, false, 100, 100, 0, 0, 2.0, 1.0, 0.0);
    EXPECT_EQ(px.at(138, 108).r, 255);
    EXPECT_EQ(px.at(141, 105).r, 0);
    // A quarter turn about the centre: the 20x10 image stands 10 wide, 20 high.
    FillRect(0, 0, 640, 480, ColorOf(0, 0, 0));
    drawImageCentered(img, false, 300, 300, 1.0, 1.0, 3.1415926535 / 2);
    EXPECT_EQ(px.at(300, 291).r, 255);
    EXPECT_EQ(px.at(300, 308).r, 255);
    EXPECT_EQ(px.at(308, 300).r, 0);
    // A bad handle draws nothing.
    drawImageCentered(-1, false, 10, 10, 1, 1, 0);
    EXPECT_EQ(px.at(10, 10).r, 0);
}

} // namespace
