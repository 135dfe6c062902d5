// Sound effects on their own channels, volumes, and the music stream.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Audio.h"
#include "platform/Kit.h"
#include "platform/MixLimiter.h"

namespace {

// Checks the sound calls with WAV files that it writes itself. The KitAudio fixture opens a
// headless device for each test and puts two waves in a folder of the test's own; the tests then
// load files into handles, play them and read the result back through counters and mixer volumes.
// A load that fails gives handle 0, which the other calls accept and ignore. Handles last only
// from AudioInit to AudioFree, and the KitAudioClosed tests work without the fixture to show what
// happens outside that span.
void put16(std::ofstream& out, uint16_t v)
{
    const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v)
{
    // The low half goes first, as the low byte does in put16, which gives WAV's little-endian
    // order: 44100 is 0xAC44 and is written as 44 AC 00 00.
    put16(out, static_cast<uint16_t>(v & 0xFFFF));
    put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM WAV of a square wave, quiet unless told otherwise.
void writeWav(const std::string& path, int millis, int16_t amplitude = 1000)
{
    const uint32_t rate = 44100;
    // 2000 ms give 44100 * 2000 / 1000 = 88200 samples. The product is taken in 32 bits, which
    // holds up to about 97 seconds.
    const uint32_t samples = rate * static_cast<uint32_t>(millis) / 1000;
    std::ofstream out(path, std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 more bytes of header and two for each
    // sample, so 176436 for 88200 samples.
    put32(out, 36 + samples * 2);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, rate);
    // Bytes per second, followed by the bytes per frame and the bits per sample; all three have to
    // agree with mono 16-bit data.
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.write("data", 4);
    put32(out, samples * 2);
    // The sign changes every 50 samples, so a full wave takes 100 and sounds at 441 Hz.
    for (uint32_t i = 0; i < samples; ++i) put16(out, static_cast<uint16_t>((i / 50) % 2 ? amplitude : -amplitude));
}

class KitAudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test's name keep tests that run side by side out of each other's
        // files.
        dir_ = std::filesystem::temp_directory_path() /
               ("qtr_audio_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        // Two seconds are long enough for a sample to be still playing when a test counts the
        // channels.
        writeWav(path("a.wav"), 2000);
        writeWav(path("b.wav"), 2000);
        PlatformSetHeadless(true);
        ASSERT_TRUE(AudioInit(44100));
        AudioStart();
    }
    void TearDown() override
    {
        // Sound is closed before its files are removed. The error code keeps a failed removal from
        // throwing out of the tear-down.
        AudioFree();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::filesystem::path dir_;
};

TEST_F(KitAudio, ASampleRestartsInsteadOfOverlapping)
{
    const uint32_t a = SampleLoad(path("a.wav").c_str());
    const uint32_t b = SampleLoad(path("b.wav").c_str());
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    SamplePlay(a, 100);
    SamplePlay(a, 100);
    EXPECT_EQ(AudioSampleStarts(a), 2);
    EXPECT_EQ(AudioPlayingChannels(), 1); // the second start replaced the first
    SamplePlay(b, 100);
    EXPECT_EQ(AudioPlayingChannels(), 2); // other samples play alongside
    EXPECT_EQ(AudioSampleStarts(b), 1);
    // Freeing a sample that plays also stops it, so of the two channels only b's is left.
    SampleFree(a);
    EXPECT_EQ(AudioPlayingChannels(), 1);
    SamplePlay(a, 100); // freed: nothing happens
    // A freed handle reads 0 starts, not the 2 it had before.
    EXPECT_EQ(AudioSampleStarts(a), 0);
    SampleFree(a);
}

TEST_F(KitAudio, VolumesMapOntoTheMixerRange)
{
    const uint32_t a = SampleLoad(path("a.wav").c_str());
    // 0 to 100 maps onto 0 to 128, rounded down: 85 * 128 / 100 is 108.8 and gives 108. Values
    // outside are held to the ends, so 150 gives 128 and -3 gives 0.
    const struct {
        int volume, mixer;
    } cases[] = {{0, 0}, {50, 64}, {85, 108}, {100, 128}, {150, 128}, {-3, 0}};
    for (const auto& c : cases) {
        SamplePlay(a, c.volume);
        EXPECT_EQ(AudioSampleMixerVolume(a), c.mixer) << c.volume;
    }
}

TEST_F(KitAudio, BackslashPathsAndManySamples)
{
    std::filesystem::create_directories(dir_ / "sfx");
    writeWav(path("sfx/x.wav"), 50);
    const std::string windowsStyle = dir_.string() + "\\sfx\\x.wav";
    uint32_t handles[40];
    for (uint32_t& h : handles) {
        // Each load of the same file must give a sample of its own: with a shared handle the plays
        // below would restart one channel instead of filling 40.
        h = SampleLoad(windowsStyle.c_str());
        ASSERT_NE(h, 0u);
    }
    for (uint32_t h : handles) SamplePlay(h, 100);
    EXPECT_EQ(AudioPlayingChannels(), 40); // each on a channel of its own
}

TEST_F(KitAudio, MusicStreamPlaysStopsAndKeepsItsVolume)
{
    const uint32_t s = StreamCreateFile(path("a.wav").c_str(), true);
    ASSERT_NE(s, 0u);
    EXPECT_FALSE(ChannelIsActive(s));
    // A volume set before the stream plays is kept and reaches the mixer when it starts: 85
    // becomes 108.
    ChannelSetVolume(s, 85);
    EXPECT_EQ(AudioStreamVolume(s), 85);
    StreamPlay(s, true);
    EXPECT_TRUE(ChannelIsActive(s));
    EXPECT_EQ(AudioMusicMixerVolume(), 108);
    ChannelSetVolume(s, 42);
    EXPECT_EQ(AudioStreamVolume(s), 42);
    EXPECT_EQ(AudioMusicMixerVolume(), 53);

    // Only one stream plays: starting another takes over.
    const uint32_t t = StreamCreateFile(path("b.wav").c_str(), false);
    ASSERT_NE(t, 0u);
    StreamPlay(t, false);
    EXPECT_TRUE(ChannelIsActive(t));
    EXPECT_FALSE(ChannelIsActive(s));
    // t was never given a volume and starts at full, so the 53 that s left in the mixer does not
    // carry over.
    EXPECT_EQ(AudioMusicMixerVolume(), 128);
    ChannelSetVolume(s, 10); // not the playing one: the mixer is untouched
    EXPECT_EQ(AudioMusicMixerVolume(), 128);
    ChannelStop(s);
    EXPECT_TRUE(ChannelIsActive(t));
    ChannelStop(t);
    EXPECT_FALSE(ChannelIsActive(t));

    StreamFree(s);
    StreamFree(t);
    // -1 marks a stream that no longer exists, as 0 is a real volume.
    EXPECT_EQ(AudioStreamVolume(s), -1);
    StreamPlay(s, true);
    EXPECT_FALSE(ChannelIsActive(s));
}

TEST_F(KitAudio, MissingFilesGiveZeroAndZeroDoesNothing)
{
    EXPECT_EQ(StreamCreateFile(path("bgm/none.ogg").c_str(), true), 0u);
    EXPECT_EQ(StreamCreateFile(nullptr, true), 0u);
    EXPECT_EQ(SampleLoad(path("none.wav").c_str()), 0u);
    EXPECT_EQ(SampleLoad(nullptr), 0u);
    // No load in this test succeeded, so none of these numbers belongs to a live sample or stream.
    for (uint32_t h : {0u, 1u, 12345u, 0xFFFFFFFFu}) {
        StreamPlay(h, true);
        ChannelSetVolume(h, 50);
        EXPECT_FALSE(ChannelIsActive(h));
        ChannelStop(h);
        StreamFree(h);
        SamplePlay(h, 100);
        SampleFree(h);
        EXPECT_EQ(AudioSampleStarts(h), 0);
        EXPECT_EQ(AudioStreamVolume(h), -1);
    }
    EXPECT_EQ(AudioPlayingChannels(), 0);
}

TEST_F(KitAudio, LoudEffectsOverLoudMusicNeverClipTheMix)
{
    // full-scale music and four full-scale effects at once: the sum runs far
    // over full scale inside the mixer, the limiter keeps what leaves it under
    writeWav(path("loud.wav"), 1000, 32767);
    const uint32_t music = StreamCreateFile(path("loud.wav").c_str(), true);
    ASSERT_NE(music, 0u);
    StreamPlay(music, true);
    // Each round loads the file anew, since playing one handle four times would restart it and
    // leave a single effect.
    for (int i = 0; i < 4; ++i) SamplePlay(SampleLoad(path("loud.wav").c_str()), 100);
    // Waits for a quarter second of further mixing, 11025 frames, which is well inside the
    // one-second waves.
    const long wanted = AudioMixPeaks().frames + 44100 / 4;
    // The deadline ends the wait if the mixer stands still; SDL_TICKS_PASSED also holds when the
    // tick counter wraps around.
    const Uint32 deadline = SDL_GetTicks() + 10000;
    while (AudioMixPeaks().frames < wanted && !SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) SDL_Delay(5);
    const AudioMixStats mix = AudioMixPeaks();
    ASSERT_GE(mix.frames, wanted) << "the mixer did not run";
    // Five sources near 1.0 add up to about 5, so a peak over 4 needs all of them sounding
    // together.
    EXPECT_GT(mix.peakBeforeLimiter, 4.0f);
    EXPECT_LE(mix.peakAfterLimiter, MixLimiter::kCeiling + 1e-6f);
    // The lower bound shows that the limiter holds the mix just under its ceiling and does not
    // simply mute it.
    EXPECT_GT(mix.peakAfterLimiter, 0.8f);
}

TEST(KitAudioClosed, EveryCallIsANoOpWithoutTheDevice)
{
    EXPECT_EQ(SampleLoad("a.wav"), 0u);
    EXPECT_EQ(StreamCreateFile("a.ogg", false), 0u);
    SamplePlay(1, 100);
    StreamPlay(1, true);
    EXPECT_FALSE(ChannelIsActive(1));
    // With no device there is no mixer volume, and -1 cannot be mistaken for one of 0 to 128.
    EXPECT_EQ(AudioMusicMixerVolume(), -1);
    AudioStart();
    AudioFree();
    AudioFree();
}

TEST(KitAudioClosed, HandlesDieWithTheDevice)
{
    const auto dir = std::filesystem::temp_directory_path() / ("qtr_audio_close_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    writeWav((dir / "a.wav").string(), 100);
    PlatformSetHeadless(true);
    ASSERT_TRUE(AudioInit(44100));
    const uint32_t a = SampleLoad((dir / "a.wav").string().c_str());
    ASSERT_NE(a, 0u);
    AudioFree();
    ASSERT_TRUE(AudioInit(44100));
    // The number comes from the first opening; the second must not take it for a sample of its
    // own.
    SamplePlay(a, 100);
    EXPECT_EQ(AudioSampleStarts(a), 0);
    AudioFree();
    std::filesystem::remove_all(dir);
}

} // namespace
