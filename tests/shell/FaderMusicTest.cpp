/*
 * Steps a ScreenFader and a MusicPlayer one update() at a time and checks how many frames a fade
 * or a caption lasts and what is left afterwards. The Music fixture starts the platform headless
 * with audio, so streams can be counted and drawn pixels read back. Where a test needs a real
 * stream, track() writes a silent WAV file into its TempDir; the caption test writes no file and
 * looks only at the text.
 */
#include "shell/MusicPlayer.h"
#include "shell/ScreenFader.h"

#include "platform/Audio.h"
#include "platform/Kit.h"
#include "platform/KitTesting.h"
#include "support/TempDir.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(ScreenFader, FadeOutReachesBlackAfter25FramesAtStep4)
{
    ScreenFader fader;
    // Black stands at level 100, so a step of 4 needs 100 / 4 = 25 updates. The way back at step 2
    // needs 100 / 2 = 50.
    fader.fadeOut(4.0);
    int frames = 0;
    // The limit of 100 frames turns a fade that never finishes into a wrong count instead of a
    // hanging test.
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
        // Headless mode is chosen before PlatformInit, and audio is opened once the platform is
        // up. TearDown closes the two in the opposite order.
        PlatformSetHeadless(true);
        ASSERT_EQ(PlatformInit(), 0);
        ASSERT_TRUE(AudioInit(44100));
    }
    void TearDown() override
    {
        AudioFree();
        PlatformEnd();
    }

    // A short silent track of `millis` milliseconds (16-bit mono WAV, which
    // the music decoder plays as it plays Ogg).
    std::string track(const TempDir& dir, const char* name, int millis)
    {
        // Each sample takes two bytes: 500 ms gives 22050 * 500 / 1000 = 11025 samples and 22050
        // bytes. The product is 32 bits wide, so millis has to stay below about 194,000.
        const uint32_t rate = 22050, samples = rate * static_cast<uint32_t>(millis) / 1000, data = samples * 2;
        std::string b;
        // Appends exactly four characters without the terminator, which is why "fmt " needs its
        // trailing space.
        auto text = [&](const char* s) { b.append(s, 4); };
        // WAV numbers are stored lowest byte first: 22050 is 0x5622 and is written as 22 56 00 00.
        auto u32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i));
        };
        auto u16 = [&](uint16_t v) {
            b += static_cast<char>(v);
            b += static_cast<char>(v >> 8);
        };
        text("RIFF");
        // The RIFF size leaves out its own eight-byte header: 4 for "WAVE", 24 for the fmt chunk
        // and 8 for the data header make 36, plus the samples.
        u32(36 + data);
        text("WAVE");
        text("fmt ");
        // The fmt chunk has 16 bytes: PCM, one channel, samples per second, bytes per second,
        // bytes per sample and bits per sample. The rate fields must agree with the two-byte
        // samples assumed above.
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        u32(rate * 2);
        u16(2);
        u16(16);
        text("data");
        u32(data);
        b.resize(b.size() + data, '\0');
        writeBytes(dir.file(name), std::vector<uint8_t>(b.begin(), b.end()));
        return dir.file(name);
    }
};

TEST_F(Music, FadeEndsAfter167FramesAndReleasesTheStream)
{
    TempDir dir;
    MusicPlayer player;
    player.volume = 85;
    player.playMusic(true, track(dir, "loop.wav", 500).c_str(), "caption");
    ASSERT_NE(player.stream, 0u) << "a real stream to release";
    EXPECT_EQ(AudioStreamCount(), 1);
    // 100 / 0.6 is 166.7, so the 167th update would pass zero; the level is expected to stop at
    // exactly 0 there.
    player.fadeOut(0.6);
    int frames = 0;
    while (player.fading && frames < 1000) {
        player.update();
        ++frames;
        // level 50.2 here: the audio layer is told 85 x 50.2 %, truncated.
        if (frames == 83) {
            EXPECT_EQ(AudioStreamVolume(player.stream), 42);
        }
    }
    EXPECT_EQ(frames, 167);
    EXPECT_EQ(player.level, 0);
    EXPECT_EQ(player.stream, 0u);
    EXPECT_EQ(AudioStreamCount(), 0) << "the stream is freed";
    EXPECT_FALSE(player.caption.has_value());
}

TEST_F(Music, AOneShotTrackThatEndedIsFreedByTheNext)
{
    TempDir dir;
    MusicPlayer player;
    player.playMusic(false, track(dir, "short.wav", 50).c_str(), "once");
    ASSERT_NE(player.stream, 0u);
    // The track ends by itself; wait for the audio layer to say so.
    for (int i = 0; i < 2000 && ChannelIsActive(player.stream); ++i) SleepMillis(5);
    ASSERT_FALSE(ChannelIsActive(player.stream)) << "the track never ended";
    // A track that has ended still holds its stream. The count drops only when the player lets go
    // of it, in the next playMusic or in close.
    EXPECT_EQ(AudioStreamCount(), 1);
    player.playMusic(false, track(dir, "next.wav", 50).c_str(), "next");
    EXPECT_EQ(AudioStreamCount(), 1) << "the ended stream was freed, not leaked";
    player.close();
    EXPECT_EQ(AudioStreamCount(), 0);
}

TEST_F(Music, AMissingTrackIsNamedOnceInTheLog)
{
    TempDir dir;
    MusicPlayer player;
    // Of the five names played, this one exists and stays out of the log. The backslash spelling
    // of gone_a and its repeats count as one file, which leaves two lines.
    track(dir, "here.wav", 50);
    for (const char* path : {"bgm\\gone_a.ogg", "bgm/gone_a.ogg", "here.wav", "bgm/gone_b.ogg", "bgm/gone_a.ogg"})
        player.playMusic(true, path, "caption");
    player.close();
    EXPECT_EQ(readText(dir.file("AppLog.txt")),
        "music file missing: bgm/gone_a.ogg\nmusic file missing: bgm/gone_b.ogg\n");
}

TEST_F(Music, CaptionLinesAndTheirLifetime)
{
    MusicPlayer player;
    player.font = FontCreate("ＭＳ ゴシック", 15, -1, 2);
    ASSERT_NE(player.font, -1);
    // Lit pixels in the two caption rows, drawn over black.
    auto litCaptionPixels = [&] {
        // Every count starts from a black screen. Without the fill, text from an earlier draw()
        // would still be lit and the caption could not be seen to vanish.
        SetBlend(0, 255);
        FillRect(0, 0, 640, 480, ColorOf(0, 0, 0));
        SetBlend(1, 255);
        player.draw();
        int lit = 0;
        for (int y = 432; y < 466; ++y)
            for (int x = 0; x < 200; ++x) {
                uint8_t r = 0, g = 0, b = 0;
                ReadTargetPixel(x, y, &r, &g, &b);
                if (g > 128) ++lit;
            }
        return lit;
    };
    player.playMusic(true, "a.ogg", "lower", "upper");
    EXPECT_EQ(player.captionTop.value_or(""), "upper");
    for (int i = 0; i < 239; ++i) player.update();
    EXPECT_GT(litCaptionPixels(), 0) << "shown in frame 239";
    player.update();
    EXPECT_EQ(player.frames, 240);
    EXPECT_EQ(litCaptionPixels(), 0) << "gone after 240 frames";
    // A three-argument call drops an upper line left by an earlier one.
    player.playMusic(false, "b.ogg", "next");
    EXPECT_FALSE(player.captionTop.has_value());
    EXPECT_EQ(player.caption.value_or(""), "next");
    // playMusic starts the count again, so the new caption gets its full time although the old one
    // had run out.
    EXPECT_EQ(player.frames, 0);
    EXPECT_GT(litCaptionPixels(), 0) << "a new caption is shown again";
}

} // namespace
