// The stage's draw layers, read back from the render target.

#include "play/PlayTestSupport.h"

#include "platform/Kit.h"
#include "play/GameState.h"
#include "play/SpellCardBanner.h"
#include "shell/Draw.h"
#include "shell/FrameState.h"
#include "shell/MusicPlayer.h"
#include "support/FakeTank.h"
#include "support/Pixels.h"
#include "support/TextLayout.h"

#include <gtest/gtest.h>

namespace {

class PlayDrawTest : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        ASSERT_TRUE(px.started);
    }
    // The test images have no alpha channel.
    int solid(int w, int h, PixelRgb c) { return px.solid(w, h, c, false); }

    Pixels px;
};

// Before the first tank arrives: the round and stage in large letters and
// the music's two caption lines, the stage's longest name among them, all
// on the field and none over another.
TEST_F(PlayDrawTest, StageCaptionsAndTheMusicCaptionKeepApart)
{
    PlayTask& stage = startStage();
    const BitmapFont saved = font16;
    font16.width = font16.height = 16;
    MusicPlayer music;
    music.font = FontCreate("ＭＳ ゴシック", 15, -1, 2);
    ASSERT_NE(music.font, -1);
    music.playMusic(true, "bgm/none.ogg", "♪ Storm at the Clockspire", "ROUND 4  The Escapement Works");
    for (bool extra : {false, true})
        for (int index = 0; index < (extra ? 2 : 20); ++index) {
            SCOPED_TRACE((extra ? "extra " : "stage ") + std::to_string(index));
            GameState state;
            state.extraMode = extra;
            state.stageIndex = index;
            stageCaptions(state, stage.caption1, stage.caption2);
            TextBoxRecording rec;
            stage.draw();
            music.draw();
            for (const std::string& fault : textLayoutFaults(rec.boxes, Panel{0, 0, 384, 480})) ADD_FAILURE() << fault;
            EXPECT_EQ(rec.boxes.size(), 2u + 4u) << "two captions, two music lines and their shadows";
        }
    music.close();
    FontDelete(music.font);
    font16 = saved;
}

TEST_F(PlayDrawTest, ListsAreDrawnInLayerOrder)
{
    PlayTask& stage = startStage();
    FakeTank tank(100, 100, 0, 0, 2.0);
    tank.enter();
    // From the top layer down; each layer is one 8x8 square of its own colour.
    struct Layer {
        ActorList* list;
        PixelRgb colour;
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
        px.clear();
        stage.draw();
        EXPECT_EQ(px.at(100, 100), layer.colour);
        if (layer.list) layer.list->clear();
        else stage.tanks[0] = nullptr;
    }
    px.clear();
    stage.draw();
    EXPECT_EQ(px.at(100, 100), (PixelRgb{0, 0, 0}));
}

TEST_F(PlayDrawTest, SpellCardsTintTheBackgroundAndLeaveTrails)
{
    PlayTask& stage = startStage();
    stage.background = solid(384, 480, {255, 255, 255});
    SpellCardBanner player({0, 0}, {0, 0}, {0, 0}, {0, 0});
    SpellCardBanner enemy({0, 0}, {0, 0}, {0, 0}, {0, 0});
    playerBanner = &player;
    enemyBanner = &enemy;

    px.clear();
    stage.draw();
    EXPECT_EQ(px.at(300, 200), (PixelRgb{255, 255, 255}));
    EXPECT_EQ(trailMode, 0);

    enemy.active = 1;
    px.clear();
    stage.draw();
    EXPECT_EQ(px.at(300, 200), (PixelRgb{255, 96, 128}));
    EXPECT_EQ(trailMode, 1) << "the next frame is not cleared";

    player.active = 1; // the player's card wins
    px.clear();
    stage.draw();
    // Half-opaque now that the trail is on: half of the tint over black.
    const PixelRgb c = px.at(300, 200);
    EXPECT_NEAR(c.r, 64, 2);
    EXPECT_NEAR(c.g, 48, 2);
    EXPECT_NEAR(c.b, 128, 2);

    player.active = enemy.active = 0;
    stage.draw();
    EXPECT_EQ(trailMode, 0);
}

} // namespace
