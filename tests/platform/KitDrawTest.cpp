// Drawing state and the draw calls, read back from the render target.
#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "KitFixture.h"

namespace {

using KitDraw = KitFixture;

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

void expectNear(Rgb got, Rgb want, int tolerance = 2)
{
    EXPECT_NEAR(got.r, want.r, tolerance) << got << " vs " << want;
    EXPECT_NEAR(got.g, want.g, tolerance) << got << " vs " << want;
    EXPECT_NEAR(got.b, want.b, tolerance) << got << " vs " << want;
}

TEST_F(KitDraw, BlendModesAndBrightnessOnSprites)
{
    const int image = ImageLoad(writeImage("white.gfx", 8, 8, solid(8, 8, Rgb{200, 200, 200})).c_str());
    ASSERT_GT(image, 0);
    struct Case {
        int mode, param;
        Rgb bright;
        Rgb expected; // over a background of (0, 0, 100)
    } cases[] = {
        {0, 128, {255, 255, 255}, {200, 200, 200}}, // no blending: the parameter is ignored
        {1, 255, {255, 255, 255}, {200, 200, 200}},
        {1, 128, {255, 255, 255}, {100, 100, 150}}, // half of each
        {1, 0, {255, 255, 255}, {0, 0, 100}},
        {2, 255, {255, 255, 255}, {200, 200, 255}}, // additive, clipped at 255
        {2, 128, {255, 255, 255}, {100, 100, 200}},
        {1, 255, {255, 128, 0}, {200, 100, 0}},  // brightness multiplies each channel
        {1, 255, {999, -5, 255}, {200, 0, 200}}, // and is clamped to 0..255
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " param " << c.param << " bright " << c.bright);
        clear(Rgb{0, 0, 100});
        SetBlend(c.mode, c.param);
        SetBrightness(c.bright.r, c.bright.g, c.bright.b);
        DrawSprite(0, 0, image, false);
        expectNear(pixel(3, 3), c.expected);
    }
}

TEST_F(KitDraw, FillsUseBlendAndBrightnessToo)
{
    clear(Rgb{0, 0, 100});
    SetBlend(1, 128);
    FillRect(0, 0, 10, 10, ColorOf(200, 200, 200));
    expectNear(pixel(5, 5), Rgb{100, 100, 150});
    SetBlend(1, 255);
    SetBrightness(128, 255, 255);
    FillRect(20, 0, 30, 10, ColorOf(200, 200, 200));
    expectNear(pixel(25, 5), Rgb{100, 200, 200});
}

TEST_F(KitDraw, BoxesCoverTheirCornersExclusively)
{
    clear(kBlack);
    DrawFilledBox(10, 10, 20, 15, ColorOf(255, 0, 0), true);
    EXPECT_EQ(pixel(10, 10), kRed);
    EXPECT_EQ(pixel(19, 14), kRed);
    EXPECT_EQ(pixel(20, 14), kBlack);
    EXPECT_EQ(pixel(19, 15), kBlack);
    DrawFilledBox(40, 40, 30, 30, ColorOf(0, 0, 255), false); // corners in any order, outline only
    EXPECT_EQ(pixel(30, 30), kBlue);
    EXPECT_EQ(pixel(39, 35), kBlue);
    EXPECT_EQ(pixel(35, 35), kBlack);
    FillRect(-2147483647 - 1, -2147483647 - 1, 2147483647, 2147483647, ColorOf(255, 255, 255));
    EXPECT_EQ(pixel(639, 479), kWhite);
}

TEST_F(KitDraw, TargetPersistsAcrossFlipsWhenNotCleared)
{
    clear(kBlack);
    FillRect(0, 0, 10, 10, ColorOf(255, 0, 0));
    FlipScreen();
    FillRect(20, 0, 30, 10, ColorOf(0, 0, 255));
    FlipScreen();
    EXPECT_EQ(pixel(5, 5), kRed); // the trail of the earlier frame is still there
    EXPECT_EQ(pixel(25, 5), kBlue);
}

TEST_F(KitDraw, RotatedSpritesAreCentredScaledAndFlipped)
{
    // Left half red, right half blue.
    std::vector<uint8_t> px = solid(8, 4, kRed);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) setPixel(px, 8, x, y, kBlue);
    const int image = ImageLoad(writeImage("lr.gfx", 8, 4, px).c_str());

    clear(kBlack);
    DrawSpriteRotated(100, 100, 2.0, 0.0, image, false, false); // 16 x 8 around (100, 100)
    EXPECT_EQ(pixel(91, 97), kBlack);
    EXPECT_EQ(pixel(92, 97), kRed);
    EXPECT_EQ(pixel(107, 103), kBlue);
    EXPECT_EQ(pixel(108, 103), kBlack);
    EXPECT_EQ(pixel(100, 95), kBlack);

    clear(kBlack);
    DrawSpriteRotated(100, 100, 2.0, 0.0, image, false, true);
    EXPECT_EQ(pixel(95, 100), kBlue);
    EXPECT_EQ(pixel(105, 100), kRed);

    clear(kBlack);
    DrawSpriteRotated(100, 100, 2.0, 3.1415926535 / 2, image, false, false); // a quarter turn clockwise
    EXPECT_EQ(pixel(100, 94), kRed);
    EXPECT_EQ(pixel(100, 106), kBlue);
    EXPECT_EQ(pixel(94, 100), kBlack);

    clear(kBlack);
    DrawSpriteRotated(100, 100, -2.0, 0.0, image, false, false); // negative scale: a half turn
    EXPECT_EQ(pixel(95, 100), kBlue);
    EXPECT_EQ(pixel(105, 100), kRed);

    // Nonsense numbers draw nothing rather than crash.
    clear(kBlack);
    DrawSpriteRotated(NAN, 100, 1, 0, image, false, false);
    DrawSpriteRotated(100, 100, INFINITY, 0, image, false, false);
    DrawSpriteRotated(100, 100, 1e9, 0, image, false, false);
    DrawSpriteRotated(100, 100, 1, 1e300, image, false, false);
    DrawSpriteRotated(1e300, -1e300, 1, 0, image, false, false);
    EXPECT_EQ(pixel(0, 0), kBlack);
}

// The software renderer turns a sprite drawn a second time from a copy it
// made; the copy must look like the direct draw, whatever the blend,
// brightness, filter, mirroring, size, position and background. On a
// 32-bit target the copies are written straight into its pixels.
void expectTurnedCopiesMatchDirectDraws(KitFixture& kit, bool straightIntoTarget)
{
    // A ring with a soft edge and a marked side, over transparency.
    std::vector<uint8_t> px = KitFixture::solid(32, 32, kBlack, 0);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const double d = std::hypot(x - 15.5, y - 15.5);
            if (d < 14) KitFixture::setPixel(px, 32, x, y, x < 12 ? Rgb{250, 60, 20} : Rgb{40, 200, 240}, d > 12 ? 128 : 255);
        }
    const int withAlpha = ImageLoad(kit.writeImage("ring.gfx", 32, 32, px, "png", true).c_str());
    const int opaque = ImageLoad(kit.writeImage("flat.gfx", 32, 32, px, "png", false).c_str());
    const int odd = ImageDerive(3, 5, 27, 19, withAlpha);
    ASSERT_GT(withAlpha, 0);
    ASSERT_GT(opaque, 0);
    ASSERT_GT(odd, 0);
    struct Case {
        int image, blend, param, filter;
        double scale, angle;
        bool flip;
        Rgb bright;
        double x = 100.0, y = 100.0;
    };
    std::vector<Case> cases = {
        {withAlpha, 1, 255, 1, 1.0, 0.7, false, {255, 255, 255}},
        {withAlpha, 1, 128, 1, 1.0, 2.1, true, {255, 255, 255}},
        {withAlpha, 2, 200, 0, 1.0, -1.2, false, {255, 128, 64}},
        {withAlpha, 0, 255, 1, 1.0, 3.9, false, {255, 255, 255}},
        {withAlpha, 1, 255, 1, -1.0, 1.0, false, {255, 255, 255}},
        {opaque, 0, 255, 0, 1.0, 0.4, false, {255, 255, 255}},
        {opaque, 0, 255, 1, 1.0, 0.4, true, {255, 255, 255}},
        {opaque, 1, 100, 1, 1.0, 5.5, true, {200, 255, 255}},
        {opaque, 2, 255, 0, 1.0, 4.4, false, {255, 255, 255}},
        {odd, 1, 255, 1, 1.0, 0.9, false, {255, 255, 255}, 100.5, 99.25},
        {odd, 1, 255, 0, 1.0, 2.6, true, {255, 255, 255}, 99.75, 100.5},
        {withAlpha, 1, 255, 1, 1.0, 1.3, false, {255, 255, 255}, 100.3, 100.8},
        {withAlpha, 1, 255, 1, 1.5, 0.8, false, {255, 255, 255}},
        {withAlpha, 1, 200, 0, 0.75, 2.2, true, {255, 255, 255}, 100.5, 100.25},
        {withAlpha, 2, 255, 1, 1.37, 4.0, false, {255, 200, 100}, 99.3, 100.6},
        {odd, 1, 255, 1, 0.6, 1.1, false, {255, 255, 255}, 100.0, 100.0},
    };
    // Growing and shrinking pictures at fractional sizes and places, also
    // hanging off the target's corner.
    for (int image : {withAlpha, odd})
        for (double scale : {0.55, 0.83, 1.21, 1.9})
            for (double angle : {0.3, 2.7, 5.1})
                for (auto [x, y] : {std::pair{100.0, 100.0}, std::pair{99.6, 100.3}, std::pair{3.3, 4.6}})
                    cases.push_back({image, 1, 255, 1, scale, angle, false, {255, 255, 255}, x, y});
    // Hanging off the other corner, over every blend.
    for (int blend : {0, 1, 2})
        cases.push_back({withAlpha, blend, blend == 0 ? 255 : 160, 1, 1.0, 0.7, false, {255, 220, 180}, 631.4, 472.7});
    const Rgb background{30, 90, 30};
    std::set<std::tuple<int, double, double, bool, int>> pictures;
    int left = 0, top = 0;
    auto region = [&] {
        std::vector<Rgb> out;
        for (int y = top; y < top + 60; ++y)
            for (int x = left; x < left + 60; ++x) out.push_back(KitFixture::pixel(x, y));
        return out;
    };
    auto draw = [&](const Case& c) {
        KitFixture::clear(background);
        SetBlend(c.blend, c.param);
        SetBrightness(c.bright.r, c.bright.g, c.bright.b);
        SetFilterMode(c.filter);
        DrawSpriteRotated(c.x, c.y, c.scale, c.angle, c.image, true, c.flip);
        SetBlend(1, 255);
        SetBrightness(255, 255, 255);
        SetFilterMode(0);
        return region();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "blend " << c.blend << " angle " << c.angle << " scale " << c.scale
                                          << " at " << c.x << "," << c.y);
        left = std::clamp(static_cast<int>(c.x) - 30, 0, 640 - 60);
        top = std::clamp(static_cast<int>(c.y) - 30, 0, 480 - 60);
        SetTurnCacheEnabled(false);
        const std::vector<Rgb> direct = draw(c);
        SetTurnCacheEnabled(true);
        // A picture is one copy wherever it is drawn.
        const bool fresh = pictures.insert({c.image, c.scale, c.angle, c.flip, c.filter}).second;
        const int before = TurnedCopyCount();
        draw(c); // the first time only marks the picture
        EXPECT_EQ(TurnedCopyCount(), before);
        const long directBefore = DirectCopyCount();
        const std::vector<Rgb> copied = draw(c);
        EXPECT_EQ(TurnedCopyCount(), before + (fresh ? 1 : 0));
        EXPECT_EQ(DirectCopyCount(), directBefore + (straightIntoTarget ? 1 : 0));
        // Asked for again, the same copy draws the same.
        EXPECT_TRUE(draw(c) == copied);
        int differing = 0;
        for (size_t i = 0; i < direct.size(); ++i) {
            if (direct[i] == copied[i]) continue;
            if (++differing <= 3)
                ADD_FAILURE() << "at " << i % 60 + left << "," << i / 60 + top << ": " << direct[i] << " drawn directly, "
                              << copied[i] << " from the copy";
        }
        EXPECT_EQ(differing, 0);
    }
    // A deleted image takes its copies with it.
    ImageDelete(withAlpha);
    ImageDelete(opaque);
    ImageDelete(odd);
    EXPECT_EQ(TurnedCopyCount(), 0);
}

TEST_F(KitDraw, TurnedCopiesLookLikeDirectDraws) { expectTurnedCopiesMatchDirectDraws(*this, true); }

// Copies fill a bounded room; once it is full, room idle for a while is
// emptied for new copies, which still look like direct draws.
TEST_F(KitDraw, TurnedCopiesFillTheirRoomThenTakeIdleRoom)
{
    std::vector<uint8_t> px = solid(100, 100, Rgb{200, 120, 40});
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if ((x / 10 + y / 10) % 2) setPixel(px, 100, x, y, Rgb{40, 90, 220}, 160);
    const int image = ImageLoad(writeImage("board.gfx", 100, 100, px, "png", true).c_str());
    ASSERT_GT(image, 0);
    SetFilterMode(1);
    auto drawTwice = [&](double angle) {
        DrawSpriteRotated(200, 200, 1.0, angle, image, true, false);
        DrawSpriteRotated(200, 200, 1.0, angle, image, true, false);
    };
    for (int i = 0; i < 450; ++i) drawTwice(0.7 + 0.001 * i);
    DrawSpriteRotated(200, 200, 1.0, 0.7, image, true, false);
    const int held = TurnedCopyCount();
    EXPECT_GT(held, 100);
    EXPECT_LT(held, 450) << "the room is bounded, and copies in use keep theirs";

    for (int i = 0; i < 31; ++i) FlipScreen();
    const double fresh = 2.5;
    DrawSpriteRotated(200, 200, 1.0, fresh, image, true, false);
    clear(kBlack);
    DrawSpriteRotated(200, 200, 1.0, fresh, image, true, false);
    const int after = TurnedCopyCount();
    EXPECT_LT(after, held) << "an idle page was emptied";
    EXPECT_GT(after, 0);
    std::vector<Rgb> copied, direct;
    for (int y = 120; y < 280; y += 3)
        for (int x = 120; x < 280; x += 3) copied.push_back(pixel(x, y));
    clear(kBlack);
    SetTurnCacheEnabled(false);
    DrawSpriteRotated(200, 200, 1.0, fresh, image, true, false);
    SetTurnCacheEnabled(true);
    for (int y = 120; y < 280; y += 3)
        for (int x = 120; x < 280; x += 3) direct.push_back(pixel(x, y));
    EXPECT_EQ(copied, direct);
    EXPECT_EQ(TurnedCopyCount(), after);

    // The first copy's room was emptied: drawing it again must not use
    // what it held.
    auto sample = [&](double angle) {
        clear(kBlack);
        DrawSpriteRotated(200, 200, 1.0, angle, image, true, false);
        std::vector<Rgb> out;
        for (int y = 120; y < 280; y += 3)
            for (int x = 120; x < 280; x += 3) out.push_back(pixel(x, y));
        return out;
    };
    SetTurnCacheEnabled(false);
    const std::vector<Rgb> first = sample(0.7);
    SetTurnCacheEnabled(true);
    EXPECT_EQ(sample(0.7), first);
    EXPECT_EQ(sample(0.7), first);
}

// The copies hold what recent frames drew: a copy drawn every frame stays,
// one not drawn for ten seconds is let go with its page, and a deleted
// picture takes its pages along at once.
TEST_F(KitDraw, TurnedCopiesNotDrawnForLongAreLetGo)
{
    // Three sizes, so that each copy lies on a page of its own.
    auto load = [&](const char* name, int side) {
        return ImageLoad(writeImage(name, side, side, solid(side, side, Rgb{200, 120, 40}), "png", true).c_str());
    };
    const int kept = load("kept.gfx", 24);
    const int idle = load("idle.gfx", 40);
    const int deleted = load("deleted.gfx", 56);
    ASSERT_GT(kept, 0);
    ASSERT_GT(idle, 0);
    ASSERT_GT(deleted, 0);
    for (int image : {kept, idle, deleted})
        for (int i = 0; i < 2; ++i) DrawSpriteRotated(100, 100, 1.5, 30.0, image, true, false);
    ASSERT_EQ(TurnedCopyCount(), 3);
    const long heldByThree = TurnedCopyBytes();
    ASSERT_GT(heldByThree, 0);

    ImageDelete(deleted);
    EXPECT_EQ(TurnedCopyCount(), 2);
    const long heldByTwo = TurnedCopyBytes();
    EXPECT_LT(heldByTwo, heldByThree);

    for (int frame = 0; frame < 700; ++frame) {
        DrawSpriteRotated(100, 100, 1.5, 30.0, kept, true, false);
        FlipScreen();
    }
    EXPECT_EQ(TurnedCopyCount(), 1);
    EXPECT_GT(TurnedCopyBytes(), 0);
    EXPECT_LT(TurnedCopyBytes(), heldByTwo);
    for (int frame = 0; frame < 700; ++frame) FlipScreen();
    EXPECT_EQ(TurnedCopyCount(), 0);
    EXPECT_EQ(TurnedCopyBytes(), 0);

    // Drawn again, the picture is turned again and looks as before.
    clear(kBlack);
    SetTurnCacheEnabled(false);
    DrawSpriteRotated(100, 100, 1.5, 30.0, idle, true, false);
    SetTurnCacheEnabled(true);
    const Rgb direct = pixel(100, 100);
    for (int i = 0; i < 2; ++i) DrawSpriteRotated(100, 100, 1.5, 30.0, idle, true, false);
    EXPECT_EQ(TurnedCopyCount(), 1);
    EXPECT_EQ(pixel(100, 100), direct);
    ImageDelete(kept);
    ImageDelete(idle);
}

TEST_F(KitDraw, QuadMapsTheImageOntoFourCorners)
{
    std::vector<uint8_t> px = solid(8, 8, kRed);
    for (int y = 0; y < 8; ++y)
        for (int x = 4; x < 8; ++x) setPixel(px, 8, x, y, kBlue);
    int cells[1];
    ASSERT_EQ(ImageLoadGrid(writeImage("q.gfx", 8, 8, px).c_str(), 1, 1, 1, 8, 8, cells), 0);
    clear(kBlack);
    // A 32 x 16 axis-aligned quad at (10, 10).
    DrawSpriteQuad(10, 10, 42, 10, 42, 26, 10, 26, cells[0], true);
    EXPECT_EQ(pixel(12, 12), kRed);
    EXPECT_EQ(pixel(40, 24), kBlue);
    EXPECT_EQ(pixel(9, 12), kBlack);
    EXPECT_EQ(pixel(43, 12), kBlack);
    // Corners given right to left mirror the picture.
    clear(kBlack);
    DrawSpriteQuad(42, 10, 10, 10, 10, 26, 42, 26, cells[0], true);
    EXPECT_EQ(pixel(12, 12), kBlue);
    EXPECT_EQ(pixel(40, 24), kRed);
    // A quarter turn about (100, 100) at scale 2: the left (red) half ends up on top.
    clear(kBlack);
    DrawSpriteQuad(108, 92, 108, 108, 92, 108, 92, 92, cells[0], true);
    EXPECT_EQ(pixel(100, 94), kRed);
    EXPECT_EQ(pixel(100, 106), kBlue);
    EXPECT_EQ(pixel(100, 90), kBlack);
    EXPECT_EQ(pixel(90, 100), kBlack);
    // Mirrored top to bottom, then turned: same halves, for this picture.
    clear(kBlack);
    DrawSpriteQuad(92, 92, 92, 108, 108, 108, 108, 92, cells[0], true);
    EXPECT_EQ(pixel(100, 94), kRed);
    EXPECT_EQ(pixel(100, 106), kBlue);
    // Not a rectangle: a trapezoid wider at the bottom.
    clear(kBlack);
    DrawSpriteQuad(20, 100, 40, 100, 60, 140, 0, 140, cells[0], true);
    EXPECT_EQ(pixel(25, 102), kRed);
    EXPECT_EQ(pixel(35, 102), kBlue);
    EXPECT_EQ(pixel(5, 138), kRed);
    EXPECT_EQ(pixel(55, 138), kBlue);
    EXPECT_EQ(pixel(10, 102), kBlack);
    // Blending and brightness apply to both ways of drawing quads.
    clear(Rgb{0, 0, 100});
    SetBlend(1, 128);
    SetBrightness(255, 255, 0);
    DrawSpriteQuad(20, 100, 40, 100, 60, 140, 0, 140, cells[0], true);
    SetBrightness(255, 255, 255);
    SetBlend(1, 255);
    expectNear(pixel(5, 138), Rgb{128, 0, 50});
    expectNear(pixel(55, 138), Rgb{0, 0, 50});
    clear(Rgb{0, 0, 100});
    SetBlend(1, 128);
    DrawSpriteQuad(10, 10, 42, 10, 42, 26, 10, 26, cells[0], true);
    expectNear(pixel(12, 12), Rgb{128, 0, 50});
    SetBlend(1, 255);
    clear(kBlack);
    DrawSpriteQuad(NAN, 0, 1e30f, 0, 10, 10, 0, 10, cells[0], true);
    EXPECT_EQ(pixel(5, 5), kBlack);
}

TEST_F(KitDraw, FilterModeChoosesNearestOrLinear)
{
    std::vector<uint8_t> px = solid(2, 1, kBlack);
    setPixel(px, 2, 1, 0, kWhite);
    const int image = ImageLoad(writeImage("two.gfx", 2, 1, px).c_str());
    auto middle = [&](int mode) {
        SetFilterMode(mode);
        EXPECT_EQ(GetFilterMode(), mode);
        clear(kBlack);
        DrawSpriteRotated(100, 100, 16.0, 0.0, image, false, false); // 32 x 16 around (100, 100)
        return pixel(98, 100);                                       // just left of the seam between the two source pixels
    };
    EXPECT_EQ(middle(0), kBlack);
    const Rgb linear = middle(1);
    EXPECT_GT(linear.r, 0);
    EXPECT_LT(linear.r, 255);
    SetFilterMode(7);
    EXPECT_EQ(GetFilterMode(), 0);
}

TEST_F(KitDraw, NoRenderSkipsEveryDraw)
{
    clear(kBlack);
    const int image = ImageLoad(writeImage("r.gfx", 4, 4, solid(4, 4, kRed)).c_str());
    PlatformSetNoRender(true);
    FillRect(0, 0, 640, 480, ColorOf(255, 255, 255));
    DrawSprite(0, 0, image, true);
    FlipScreen();
    PlatformSetNoRender(false);
    EXPECT_EQ(pixel(1, 1), kBlack);
}

TEST_F(KitDraw, ScreenshotWritesTheTargetAsPng)
{
    clear(kBlack);
    FillRect(0, 0, 320, 480, ColorOf(255, 0, 0));
    const std::string shot = path("shot.png");
    ASSERT_TRUE(SaveScreenshot(shot.c_str()));
    const int image = ImageLoad(shot.c_str());
    ASSERT_GT(image, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(ImageSize(image, &w, &h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    clear(kBlack);
    DrawSprite(0, 0, image, false);
    EXPECT_EQ(pixel(319, 10), kRed);
    EXPECT_EQ(pixel(320, 10), kBlack);
    EXPECT_FALSE(SaveScreenshot(path("no/such/dir/shot.png").c_str()));
}

class KitSixteenBit : public KitFixture {
protected:
    void SetUp() override
    {
        SetScreenMode(640, 480, 16, 60);
        KitFixture::SetUp();
    }
    void TearDown() override
    {
        KitFixture::TearDown();
        SetScreenMode(640, 480, 32, 60);
    }
};

TEST_F(KitSixteenBit, ColourDepth16DrawsThroughAnRgb565Target)
{
    clear(kBlack);
    FillRect(0, 0, 10, 10, ColorOf(255, 255, 255));
    FillRect(10, 0, 20, 10, ColorOf(100, 150, 200));
    expectNear(pixel(5, 5), kWhite);
    // 5 bits of red and blue, 6 of green: mid colours lose their low bits.
    const Rgb mid = pixel(15, 5);
    expectNear(mid, Rgb{100, 150, 200}, 8);
    EXPECT_NE(mid, (Rgb{100, 150, 200}));
}

// The 16-bit look is cut at present: draws take the 32-bit frame's fast path.
TEST_F(KitSixteenBit, TurnedCopiesLookLikeDirectDraws) { expectTurnedCopiesMatchDirectDraws(*this, true); }

} // namespace
