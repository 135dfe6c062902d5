// Bitmap text and score digits land where they should: each glyph is a
// small image of its own colour, and the render target is read back.

#include "shell/Draw.h"

#include "platform/Kit.h"
#include "platform/KitTesting.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

class Draw : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformSetHeadless(true);
        ASSERT_EQ(PlatformInit(), 0);
        SetBlend(1, 255);
        SetBrightness(255, 255, 255);
        FillRect(0, 0, 640, 480, ColorOf(0, 0, 0));
    }
    void TearDown() override { PlatformEnd(); }

    // A solid w x h image of one colour.
    int solid(int w, int h, Rgb c)
    {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r;
            px[i + 1] = c.g;
            px[i + 2] = c.b;
            px[i + 3] = 255;
        }
        std::string path = dir.file("img" + std::to_string(counter++) + ".png");
        EXPECT_TRUE(WriteTestImage(path.c_str(), w, h, px.data(), "png", true));
        return ImageLoad(path.c_str());
    }
    Rgb at(int x, int y)
    {
        Rgb c{};
        EXPECT_TRUE(ReadTargetPixel(x, y, &c.r, &c.g, &c.b));
        return c;
    }

    TempDir dir;
    int counter = 0;
};

TEST_F(Draw, NumberDigitsRightAlignedWithTighten)
{
    // Digit d of colour row 2 is red d*20+40.
    for (int d = 0; d < 10; ++d) scoreDigits[20 + d] = solid(16, 16, {static_cast<uint8_t>(40 + 20 * d), 0, 0});
    drawNumber(1234, 300, 2, 10, 2);
    const int xs[] = {286, 272, 258, 244};
    const int digits[] = {4, 3, 2, 1};
    // Digits overlap by two pixels; each later (higher) digit covers the
    // left edge of the one before, so look at each digit's middle.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(at(xs[i] + 8, 11), (Rgb{static_cast<uint8_t>(40 + 20 * digits[i]), 0, 0})) << i;
    EXPECT_EQ(at(244, 11).r, 60) << "leftmost digit starts at 244";
    EXPECT_EQ(at(243, 11), (Rgb{0, 0, 0}));
    EXPECT_EQ(at(301, 25).r, 120) << "the units end at 286 + 15";
    EXPECT_EQ(at(302, 11), (Rgb{0, 0, 0}));
    for (int& d : scoreDigits) d = -1;
}

TEST_F(Draw, ZeroIsOneDigit)
{
    scoreDigits[0] = solid(16, 16, {0, 200, 0});
    drawNumber(0, 100, 0, 10, 0);
    EXPECT_EQ(at(84, 10).g, 200);
    EXPECT_EQ(at(99, 25).g, 200);
    EXPECT_EQ(at(83, 10).g, 0);
    EXPECT_EQ(at(100, 10).g, 0);
    scoreDigits[0] = -1;
}

TEST_F(Draw, CenteredBitmapText)
{
    BitmapFont font;
    for (int& g : font.glyphs) g = -1;
    font.width = font.height = 16;
    font.glyphs['A'] = solid(16, 16, {255, 0, 0});
    font.glyphs['B'] = solid(16, 16, {0, 255, 0});
    font.glyphs['C'] = solid(16, 16, {0, 0, 255});
    drawBitmapTextCentered("ABC", 240, font, 320);
    EXPECT_EQ(at(296, 233), (Rgb{255, 0, 0}));
    EXPECT_EQ(at(312, 233), (Rgb{0, 255, 0}));
    EXPECT_EQ(at(343, 248), (Rgb{0, 0, 255}));
    EXPECT_EQ(at(296, 232), (Rgb{0, 0, 0})) << "tops at 232 + 1";
}

TEST_F(Draw, ImageQuadPivotScaleAndRotation)
{
    int img = solid(20, 10, {255, 255, 255});
    // Pivot (0, 0) at (100, 100), doubled along x: covers x 100..139, y 100..109.
    drawImageQuad(img, false, 100, 100, 0, 0, 2.0, 1.0, 0.0);
    EXPECT_EQ(at(138, 108).r, 255);
    EXPECT_EQ(at(141, 105).r, 0);
    // A quarter turn about the centre: the 20x10 image stands 10 wide, 20 high.
    FillRect(0, 0, 640, 480, ColorOf(0, 0, 0));
    drawImageCentered(img, false, 300, 300, 1.0, 1.0, 3.1415926535 / 2);
    EXPECT_EQ(at(300, 291).r, 255);
    EXPECT_EQ(at(300, 308).r, 255);
    EXPECT_EQ(at(308, 300).r, 0);
    // A bad handle draws nothing.
    drawImageCentered(-1, false, 10, 10, 1, 1, 0);
    EXPECT_EQ(at(10, 10).r, 0);
}

} // namespace
