// Image files, grids, derived images and handle safety.
#include "KitFixture.h"

namespace {

using KitImages = KitFixture;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

// One file to write and what loading it should report; the tolerance is the allowed difference per
// colour channel.
struct FormatCase {
    const char* format;
    bool alpha;
    bool expectAlpha;
    int tolerance; // JPEG is lossy
};

TEST_F(KitImages, LoadsEachFormatByContentWhateverTheExtension)
{
    const FormatCase cases[] = {
        {"png", false, false, 0},
        {"png", true, true, 0},
        {"bmp", false, false, 0},
        {"jpg", false, false, 12},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.format) + (c.alpha ? " with alpha" : ""));
        // The game's files are called .gfx whatever they hold.
        const std::string file = writeImage(std::string("pic_") + c.format + (c.alpha ? "a" : "") + ".gfx", 24, 16,
            solid(24, 16, Rgb{200, 40, 90}), c.format, c.alpha);
        const int image = ImageLoad(file.c_str());
        ASSERT_GT(image, 0);
        ImageInfoRecord info;
        ASSERT_TRUE(ImageInfo(image, &info));
        EXPECT_EQ(info.width, 24);
        EXPECT_EQ(info.height, 16);
        EXPECT_EQ(info.alpha, c.expectAlpha);
        EXPECT_FALSE(info.keyed);

        clear(kBlack);
        DrawSprite(100, 50, image, true);
        // The sprite covers x 100 to 123 and y 50 to 65, so this point is well inside it, while 99
        // and 124 below are the first columns outside on either side.
        const Rgb got = pixel(110, 58);
        EXPECT_NEAR(got.r, 200, c.tolerance);
        EXPECT_NEAR(got.g, 40, c.tolerance);
        EXPECT_NEAR(got.b, 90, c.tolerance);
        EXPECT_EQ(pixel(99, 58), kBlack);
        EXPECT_EQ(pixel(124, 58), kBlack);
        ImageDelete(image);
    }
}

TEST_F(KitImages, BackslashPathsLoad)
{
    std::filesystem::create_directories(dir_ / "img");
    writeImage("img/x.gfx", 4, 4, solid(4, 4, kRed));
    // On a POSIX system a backslash is an ordinary character in a file name, so this path only
    // opens if the kit turns it into a separator.
    const std::string windowsStyle = dir_.string() + "\\img\\x.gfx";
    const int image = ImageLoad(windowsStyle.c_str());
    EXPECT_GT(image, 0);
}

TEST_F(KitImages, FailedLoadsGiveMinusOne)
{
    const std::string notImage = path("text.gfx");
    FILE* f = std::fopen(notImage.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // This file exists and can be read, so its load fails on content, unlike the missing file
    // below.
    std::fputs("not a picture", f);
    std::fclose(f);
    EXPECT_EQ(ImageLoad(path("missing.gfx").c_str()), -1);
    EXPECT_EQ(ImageLoad(notImage.c_str()), -1);
    EXPECT_EQ(ImageLoad(nullptr), -1);

    // The sevens prove that a failed load overwrites each cell with -1 and does not leave old
    // values that could pass for handles.
    int cells[4] = {7, 7, 7, 7};
    EXPECT_EQ(ImageLoadGrid(path("missing.gfx").c_str(), 4, 2, 2, 8, 8, cells), -1);
    for (int c : cells) EXPECT_EQ(c, -1);
    // None of the failed loads may leave an image behind.
    EXPECT_EQ(ImageCount(), 0);
}

TEST_F(KitImages, GridCutsCellsLeftToRightThenDown)
{
    // 2 x 2 cells of 8 x 8: red, green / blue, white.
    std::vector<uint8_t> px = solid(16, 16, kRed);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // Cell 1 is x 8 to 15 in the top row and cell 2 is x 0 to 7 in the bottom row, so a
            // grid cut column by column would swap green and blue.
            const Rgb c = y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
            setPixel(px, 16, x, y, c);
        }
    const std::string file = writeImage("grid.gfx", 16, 16, px);
    int cells[4] = {};
    ASSERT_EQ(ImageLoadGrid(file.c_str(), 4, 2, 2, 8, 8, cells), 0);
    const Rgb expected[4] = {kRed, kGreen, kBlue, kWhite};
    clear(kBlack);
    for (int i = 0; i < 4; ++i) {
        int w = 0, h = 0;
        ASSERT_TRUE(ImageSize(cells[i], &w, &h));
        EXPECT_EQ(w, 8);
        EXPECT_EQ(h, 8);
        // Cells are 8 wide but drawn 20 apart, which leaves black between them and exposes a cell
        // that is cut too wide.
        DrawSprite(20 * i, 0, cells[i], true);
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pixel(20 * i, 0), expected[i]) << "cell " << i;
        EXPECT_EQ(pixel(20 * i + 7, 7), expected[i]) << "cell " << i;
        EXPECT_EQ(pixel(20 * i + 8, 0), kBlack) << "cell " << i << " is 8 wide";
    }
    EXPECT_EQ(ImageCount(), 4);
    // The four handles are views into one shared texture, not four copies.
    EXPECT_EQ(ImageTextureCount(), 1);
}

TEST_F(KitImages, GridArgumentsThatCannotWorkFail)
{
    const std::string file = writeImage("g.gfx", 16, 16, solid(16, 16, kRed));
    int cells[8];
    EXPECT_EQ(ImageLoadGrid(file.c_str(), 8, 2, 2, 8, 8, cells), -1); // more cells than the grid has
    // From here on one argument at a time is unusable: zero columns, zero cell width, no output
    // array, zero cells.
    EXPECT_EQ(ImageLoadGrid(file.c_str(), 4, 0, 2, 8, 8, cells), -1);
    EXPECT_EQ(ImageLoadGrid(file.c_str(), 4, 2, 2, 0, 8, cells), -1);
    EXPECT_EQ(ImageLoadGrid(file.c_str(), 4, 2, 2, 8, 8, nullptr), -1);
    EXPECT_EQ(ImageLoadGrid(file.c_str(), 0, 2, 2, 8, 8, cells), -1);
    // Cells beyond the picture stay empty; the ones inside it load.
    ASSERT_EQ(ImageLoadGrid(file.c_str(), 4, 4, 1, 8, 8, cells), 0);
    EXPECT_GT(cells[0], 0);
    EXPECT_GT(cells[1], 0);
    EXPECT_EQ(cells[2], -1);
    EXPECT_EQ(cells[3], -1);
}

// A cell with a black frame around a red middle, no alpha channel.
std::vector<uint8_t> framedRed()
{
    std::vector<uint8_t> px = KitFixture::solid(8, 8, kBlack);
    // The red middle is pixels 2 to 5 in both directions, leaving a frame 2 pixels thick.
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) KitFixture::setPixel(px, 8, x, y, kRed);
    return px;
}

TEST_F(KitImages, ColourKeyMakesBlackTransparentOnlyWhenAskedFor)
{
    const std::string file = writeImage("keyed.gfx", 8, 8, framedRed());
    int keyed = -1, plain = -1;
    ASSERT_EQ(ImageLoadGridT(file.c_str(), 1, 1, 1, 8, 8, true, &keyed), 0);
    // The same file is loaded a second time with the key off; the two handles must keep their own
    // key setting.
    ASSERT_EQ(ImageLoadGridT(file.c_str(), 1, 1, 1, 8, 8, false, &plain), 0);
    ImageInfoRecord info;
    ASSERT_TRUE(ImageInfo(keyed, &info));
    EXPECT_TRUE(info.keyed);
    EXPECT_FALSE(info.alpha);
    ASSERT_TRUE(ImageInfo(plain, &info));
    EXPECT_FALSE(info.keyed);

    // Transparency needs both halves: the key at load time and the flag at draw time. Only the
    // first row has both, so only there does the background replace the frame.
    struct Case {
        int image;
        bool transparent;
        Rgb border;
    } cases[] = {
        {keyed, true, kBlue},   // key on: the blue background shows through
        {keyed, false, kBlack}, // key off for this draw: the black shows
        {plain, true, kBlack},  // never keyed: the flag changes nothing
        {plain, false, kBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "image " << c.image << " transparent " << c.transparent);
        clear(kBlue);
        DrawSprite(10, 10, c.image, c.transparent);
        EXPECT_EQ(pixel(10, 10), c.border);
        // With the sprite at (10, 10) this is its pixel (3, 3), inside the red middle; (10, 10)
        // itself is the frame's corner.
        EXPECT_EQ(pixel(13, 13), kRed);
    }
}

TEST_F(KitImages, AlphaChannelAlwaysBlends)
{
    // The invisible pixels are red too, so if alpha were ignored (0, 0) would come out red and not
    // blue.
    std::vector<uint8_t> px = solid(4, 4, kRed, 0);
    setPixel(px, 4, 1, 1, kRed, 255);
    const std::string file = writeImage("alpha.gfx", 4, 4, px, "png", true);
    int cell = -1;
    // The colour key is asked for, yet a picture with its own alpha channel must not be marked as
    // keyed.
    ASSERT_EQ(ImageLoadGridT(file.c_str(), 1, 1, 1, 4, 4, true, &cell), 0);
    ImageInfoRecord info;
    ASSERT_TRUE(ImageInfo(cell, &info));
    EXPECT_TRUE(info.alpha);
    EXPECT_FALSE(info.keyed);
    for (int mode : {0, 1}) {
        for (bool transparent : {true, false}) {
            clear(kBlue);
            // This has to follow clear(), which leaves the blend mode at 1.
            SetBlend(mode, 255);
            DrawSprite(0, 0, cell, transparent);
            EXPECT_EQ(pixel(0, 0), kBlue) << "mode " << mode;
            EXPECT_EQ(pixel(1, 1), kRed) << "mode " << mode;
        }
    }
}

TEST_F(KitImages, DerivedImagesShareTheTextureAndOutliveTheirParent)
{
    std::vector<uint8_t> px = solid(16, 8, kRed);
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) setPixel(px, 16, x, y, kGreen);
    const int sheet = ImageLoad(writeImage("sheet.gfx", 16, 8, px).c_str());
    ASSERT_GT(sheet, 0);
    const int right = ImageDerive(8, 0, 8, 8, sheet);
    ASSERT_GT(right, 0);
    // Offset (4, 4) inside the right half is (12, 4) on the sheet, which is green. Measured from
    // the sheet itself it would be red, so the colour check below tells the two apart.
    const int corner = ImageDerive(4, 4, 4, 4, right); // relative to the derived image
    ASSERT_GT(corner, 0);
    EXPECT_EQ(ImageTextureCount(), 1);

    ImageDelete(sheet);
    EXPECT_EQ(ImageTextureCount(), 1); // still used by the derived ones
    int w = 0, h = 0;
    ASSERT_TRUE(ImageSize(corner, &w, &h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    clear(kBlack);
    DrawSprite(0, 0, right, true);
    DrawSprite(20, 0, corner, true);
    EXPECT_EQ(pixel(0, 0), kGreen);
    EXPECT_EQ(pixel(23, 3), kGreen);
    // The corner image is 4 wide and drawn at x 20, so it ends at 23 and 24 is still background.
    EXPECT_EQ(pixel(24, 0), kBlack);

    ImageDelete(right);
    ImageDelete(corner);
    // The texture goes only when the last image that uses it is deleted.
    EXPECT_EQ(ImageTextureCount(), 0);
    EXPECT_EQ(ImageCount(), 0);
}

TEST_F(KitImages, DeriveClipsToTheParentAndRejectsEmptyRectangles)
{
    const int sheet = ImageLoad(writeImage("s.gfx", 16, 16, solid(16, 16, kRed)).c_str());
    int w = 0, h = 0;
    // The rectangle would reach 12 + 8 = 20 on a 16 pixel sheet, so 4 pixels are left in each
    // direction.
    const int partial = ImageDerive(12, 12, 8, 8, sheet);
    ASSERT_TRUE(ImageSize(partial, &w, &h));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 4);
    // x 16 is one past the last column, so nothing remains after clipping.
    EXPECT_EQ(ImageDerive(16, 0, 4, 4, sheet), -1);
    EXPECT_EQ(ImageDerive(0, 0, 0, 4, sheet), -1);
    // Covers x -4 to -1 only, which does not touch the sheet.
    EXPECT_EQ(ImageDerive(-4, 0, 4, 4, sheet), -1);
    EXPECT_EQ(ImageDerive(0, 0, 4, 4, -1), -1);
    // The sum of offset and size does not fit an int here, and the result must still be a
    // rejection.
    EXPECT_EQ(ImageDerive(2147483647, 2147483647, 2147483647, 2147483647, sheet), -1);
}

TEST_F(KitImages, BadHandlesAreHarmless)
{
    const int image = ImageLoad(writeImage("a.gfx", 4, 4, solid(4, 4, kRed)).c_str());
    ASSERT_GT(image, 0);
    ImageDelete(image);
    ImageDelete(image); // twice
    // Negative, zero, deleted, never issued, and both ends of int. The smallest int is written as
    // a subtraction because 2147483648 does not fit an int literal.
    const int handles[] = {-1, 0, image, 123456, 2147483647, -2147483647 - 1};
    clear(kBlack);
    for (int h : handles) {
        SCOPED_TRACE(h);
        DrawSprite(0, 0, h, true);
        DrawSpriteRotated(10, 10, 1, 0, h, true, false);
        DrawSpriteQuad(0, 0, 10, 0, 10, 10, 0, 10, h, false);
        int w = 5;
        EXPECT_FALSE(ImageSize(h, &w, nullptr));
        // A failed query must leave the output alone, so w keeps its 5; the null height must also
        // be accepted.
        EXPECT_EQ(w, 5);
        ImageInfoRecord info;
        EXPECT_FALSE(ImageInfo(h, &info));
        EXPECT_EQ(ImageDerive(0, 0, 1, 1, h), -1);
        ImageDelete(h);
    }
    EXPECT_EQ(pixel(1, 1), kBlack);
    // A new image does not answer to the deleted handle.
    const int again = ImageLoad(path("a.gfx").c_str());
    // The old handle must stay dead even after another image is loaded, otherwise a stale handle
    // would silently draw the wrong picture.
    EXPECT_NE(again, image);
    EXPECT_FALSE(ImageSize(image, nullptr, nullptr));
}

// Without the fixture no kit is started, so each call has to fail or do nothing.
TEST(KitImagesWithoutInit, CallsBeforeInitDoNothing)
{
    EXPECT_EQ(ImageLoad("anything.png"), -1);
    int cells[2] = {3, 3};
    EXPECT_EQ(ImageLoadGrid("anything.png", 2, 2, 1, 4, 4, cells), -1);
    // The cells are reset to -1 on this early failure as well.
    EXPECT_EQ(cells[0], -1);
    DrawSprite(0, 0, 1, true);
    FillRect(0, 0, 10, 10, 0);
    EXPECT_FALSE(SaveScreenshot("never.png"));
    EXPECT_EQ(ImageCount(), 0);
}

} // namespace
