// The stage's draw layers, read back from the render target.

#include "play/PlayTestSupport.h"

#include "platform/Kit.h"
#include "platform/KitTesting.h"
#include "play/SpellCardBanner.h"
#include "shell/FrameState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class PlayDrawTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        PlatformSetHeadless(true);
        ASSERT_EQ(PlatformInit(), 0);
    }
    void TearDown() override
    {
        PlayTest::TearDown();
        PlatformEnd();
    }

    int solid(int w, int h, Rgb c)
    {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<uint8_t>(c.r);
            px[i + 1] = static_cast<uint8_t>(c.g);
            px[i + 2] = static_cast<uint8_t>(c.b);
            px[i + 3] = 255;
        }
        const std::string path = dir.file("img" + std::to_string(images++) + ".png");
        EXPECT_TRUE(WriteTestImage(path.c_str(), w, h, px.data(), "png", false));
        return ImageLoad(path.c_str());
    }

    static Rgb pixel(int x, int y)
    {
        uint8_t r = 0, g = 0, b = 0;
        EXPECT_TRUE(ReadTargetPixel(x, y, &r, &g, &b));
        return Rgb{r, g, b};
    }

    static void clearScreen()
    {
        SetBlend(1, 255);
        SetBrightness(255, 255, 255);
        FillRect(0, 0, 640, 480, ColorOf(0, 0, 0));
    }

    TempDir dir;
    int images = 0;
};

TEST_F(PlayDrawTest, ListsAreDrawnInLayerOrder)
{
    PlayTask& stage = startStage();
    TestTank tank(100, 100, 0, 0);
    tank.enter();
    // From the top layer down; each layer is one 8x8 square of its own colour.
    struct Layer {
        ActorList* list;
        Rgb colour;
    };
    const Layer layers[] = {
        {&stage.enemyBullets, {255, 0, 0}},
        {&stage.playerBullets, {0, 255, 0}},
        {&stage.enemyLasers, {0, 0, 255}},
        {nullptr, {255, 255, 0}}, // the tank
        {&stage.enemies, {255, 0, 255}},
        {&stage.effects, {0, 255, 255}},
        {&stage.playerLasers, {128, 0, 0}},
        {&stage.captives, {0, 128, 0}},
    };
    for (const Layer& layer : layers) {
        const int image = solid(8, 8, layer.colour);
        if (layer.list) add<Actor>(*layer.list, 100.0, 100.0, image);
        else tank.image = image;
    }
    for (const Layer& layer : layers) {
        clearScreen();
        stage.draw();
        EXPECT_EQ(pixel(100, 100), layer.colour);
        if (layer.list) layer.list->clear();
        else stage.tanks[0] = nullptr;
    }
    clearScreen();
    stage.draw();
    EXPECT_EQ(pixel(100, 100), (Rgb{0, 0, 0}));
}

TEST_F(PlayDrawTest, SpellCardsTintTheBackgroundAndLeaveTrails)
{
    PlayTask& stage = startStage();
    stage.background = solid(384, 480, {255, 255, 255});
    SpellCardBanner player({0, 0}, {0, 0}, {0, 0}, {0, 0});
    SpellCardBanner enemy({0, 0}, {0, 0}, {0, 0}, {0, 0});
    playerBanner = &player;
    enemyBanner = &enemy;

    clearScreen();
    stage.draw();
    EXPECT_EQ(pixel(300, 200), (Rgb{255, 255, 255}));
    EXPECT_EQ(trailMode, 0);

    enemy.active = 1;
    clearScreen();
    stage.draw();
    EXPECT_EQ(pixel(300, 200), (Rgb{255, 96, 128}));
    EXPECT_EQ(trailMode, 1) << "the next frame is not cleared";

    player.active = 1; // the player's card wins
    clearScreen();
    stage.draw();
    // Half-opaque now that the trail is on: half of the tint over black.
    const Rgb c = pixel(300, 200);
    EXPECT_NEAR(c.r, 64, 2);
    EXPECT_NEAR(c.g, 48, 2);
    EXPECT_NEAR(c.b, 128, 2);

    player.active = enemy.active = 0;
    stage.draw();
    EXPECT_EQ(trailMode, 0);
}

} // namespace
