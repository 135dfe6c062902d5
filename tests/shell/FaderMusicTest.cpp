#include "shell/MusicPlayer.h"
#include "shell/ScreenFader.h"

#include "platform/Audio.h"
#include "platform/Kit.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenFader, FadeOutReachesBlackAfter25FramesAtStep4)
{
    ScreenFader fader;
    fader.fadeOut(4.0);
    int frames = 0;
    while (fader.state != ScreenFader::Black && frames < 100) {
        fader.update();
        ++frames;
    }
    EXPECT_EQ(frames, 25);
    EXPECT_EQ(fader.level, 100);
    EXPECT_EQ(fader.fading, 0);
    fader.fadeIn(2.0);
    frames = 0;
    while (fader.state != ScreenFader::Idle && frames < 100) {
        fader.update();
        ++frames;
    }
    EXPECT_EQ(frames, 50);
}

class Music : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformSetHeadless(true);
        ASSERT_EQ(PlatformInit(), 0);
        AudioInit(44100);
    }
    void TearDown() override
    {
        AudioFree();
        PlatformEnd();
    }
};

TEST_F(Music, FadeEndsAfter167FramesAndReleasesTheStream)
{
    MusicPlayer player;
    player.volume = 85;
    player.playMusic(true, "missing.ogg", "caption");
    player.fadeOut(0.6);
    int frames = 0;
    while (player.fading && frames < 1000) {
        player.update();
        ++frames;
        if (frames == 83) {
            // level 50.2 here; the fade sets the volume truncated
            EXPECT_EQ(static_cast<int>(85 * player.level * 0.01), 42);
        }
    }
    EXPECT_EQ(frames, 167);
    EXPECT_EQ(player.level, 0);
    EXPECT_EQ(player.stream, 0u);
    EXPECT_FALSE(player.caption.has_value());
}

TEST_F(Music, CaptionLinesAndTheirLifetime)
{
    MusicPlayer player;
    player.playMusic(true, "a.ogg", "lower", "upper");
    EXPECT_EQ(player.captionTop.value_or(""), "upper");
    for (int i = 0; i < 240; ++i) player.update();
    EXPECT_EQ(player.frames, 240);
    // A three-argument call drops an upper line left by an earlier one.
    player.playMusic(false, "b.ogg", "next");
    EXPECT_FALSE(player.captionTop.has_value());
    EXPECT_EQ(player.caption.value_or(""), "next");
    EXPECT_EQ(player.frames, 0);
}

} // namespace
