// Sound effects and music from scripts: the id table, one start per id and
// frame, the two playMusic forms, and bad ids and files.

#include "bind/FunctionSets.h"
#include "platform/Audio.h"
#include "platform/Kit.h"
#include "bind/ApiTestSupport.h"
#include "script/ScriptTestSupport.h"
#include "shell/MusicPlayer.h"
#include "shell/Sound.h"
#include "support/TempDir.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// A short mono 16-bit PCM WAV.
void writeWav(const std::string& path)
{
    // A tenth of a second at 44100 samples per second.
    const uint32_t samples = 4410;
    std::ofstream out(path, std::ios::binary);
    // Writes the low byte first, as WAV requires: put(0xFC18, 2) gives 0x18, then 0xFC.
    auto put = [&](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    out.write("RIFF", 4);
    // The size of what follows this field: 36 header bytes and 8820 bytes of samples, 8856 in all.
    put(36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    // The format chunk: 16 bytes long, PCM, one channel, 44100 samples and 88200 bytes per second,
    // 2 bytes per sample frame, 16 bits per sample.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(44100, 4);
    put(88200, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(samples * 2, 4);
    // Fifty samples at -1000, which is 0xFC18 in 16 bits, then fifty at 1000, and so on.
    for (uint32_t i = 0; i < samples; ++i) put((i / 50) % 2 ? 1000 : 0xFC18, 2);
}

// Runs scripts against the real sound table and a music player of its own. Both soundTable and
// musicPlayer are globals, so SetUp saves them and TearDown puts them back.
class SoundApi : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformSetHeadless(true);
        ASSERT_TRUE(AudioInit(44100));
        AudioStart();
        // The table starts empty, so a non-zero entry in a test is a sample that test loaded, and
        // TearDown frees only those.
        std::memcpy(savedTable, soundTable, sizeof soundTable);
        std::memset(soundTable, 0, sizeof soundTable);
        // A flag left from an earlier start would keep the first playSound of that id silent.
        clearSoundFrameFlags();
        wav = (dir.path() / "beep.wav").string();
        writeWav(wav);
        {
            // The inner block closes the stream, so the bytes are on disk before a script loads
            // the file.
            std::ofstream garbage(dir.path() / "garbage.wav", std::ios::binary);
            garbage << "RIFF but nothing after it";
        }
        host = createScriptHost(StageApi);
        savedPlayer = musicPlayer;
        musicPlayer = &player;
    }
    void TearDown() override
    {
        // The global pointer must let go of player before that member is destroyed. The samples
        // are freed before the saved table is copied back, because the copy overwrites their
        // handles, and before AudioFree ends the audio.
        musicPlayer = savedPlayer;
        destroyScriptHost(host);
        for (uint32_t& sample : soundTable) SampleFree(sample);
        std::memcpy(soundTable, savedTable, sizeof soundTable);
        AudioFree();
    }
    // Gives an empty string when the script ran through, otherwise "error: " and the message.
    std::string exec(const std::string& source) { return execLua(*host, source); }
    // Scripts name files inside the game's folder (the working directory).
    static std::string quoted(const char* name) { return "'" + std::string(name) + "'"; }

    FatalTrap trap;
    // Files are written under dir.path() but loaded by bare name, so this folder has to be the
    // working directory while a test runs.
    TempDir dir;
    std::string wav;
    ScriptHost* host = nullptr;
    uint32_t savedTable[kSoundIds] = {};
    MusicPlayer player;
    MusicPlayer* savedPlayer = nullptr;
};

TEST_F(SoundApi, LoadPlayDelete)
{
    ASSERT_EQ(exec("loadSound(40, " + quoted("beep.wav") + ")"), "");
    const uint32_t sample = soundTable[40];
    ASSERT_NE(sample, 0u);
    // Both calls mean id 40, since 40.9 loses its fraction, and the second falls in the same
    // frame.
    ASSERT_EQ(exec("playSound(40) playSound(40.9)"), "");
    EXPECT_EQ(AudioSampleStarts(sample), 1) << "one start per id and frame";
    // Stands for the start of a new frame, after which the id may start again.
    clearSoundFrameFlags();
    ASSERT_EQ(exec("playSound(40)"), "");
    EXPECT_EQ(AudioSampleStarts(sample), 2);
    ASSERT_EQ(exec("deleteSound(40)"), "");
    EXPECT_EQ(soundTable[40], 0u);
    // Cleared so that the empty id, and not the frame flag, is what keeps the next playSound
    // silent.
    clearSoundFrameFlags();
    EXPECT_EQ(exec("playSound(40) deleteSound(40)"), "") << "an empty id plays nothing";
}

// Loading into a taken id replaces the sample there; the old one is freed,
// so a stage that loads its sounds each time it starts holds no more.
TEST_F(SoundApi, LoadingIntoATakenIdFreesTheOldSample)
{
    ASSERT_EQ(exec("loadSound(40, " + quoted("beep.wav") + ")"), "");
    const uint32_t first = soundTable[40];
    clearSoundFrameFlags();
    ASSERT_EQ(exec("playSound(40)"), "");
    // The first sample needs a start count above 0 here, or the 0 expected after its replacement
    // would prove nothing.
    ASSERT_EQ(AudioSampleStarts(first), 1);
    // Counts the sample now under id 40 too, so replacing it must keep the number level and the
    // failed load at the end must lower it by one.
    const int held = AudioSampleCount();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(exec("loadSound(40, " + quoted("beep.wav") + ")"), "");
    EXPECT_EQ(AudioSampleCount(), held);
    EXPECT_NE(soundTable[40], 0u);
    EXPECT_EQ(AudioSampleStarts(first), 0) << "the first sample is gone";
    ASSERT_EQ(exec("loadSound(40, " + quoted("nothere.wav") + ")"), "");
    EXPECT_EQ(soundTable[40], 0u) << "a failed load leaves the id empty";
    EXPECT_EQ(AudioSampleCount(), held - 1);
}

TEST_F(SoundApi, TheIdGoesThroughNumberConversion)
{
    struct Case {
        const char* id;
        int slot;
    };
    for (const Case c : {Case{"'41'", 41}, Case{"42.7", 42}, Case{"nil", 0}, Case{"true", 0}, Case{"{}", 0}}) {
        // Three of the cases end in slot 0; without the reset, the sample of an earlier case would
        // satisfy the check.
        soundTable[c.slot] = 0;
        ASSERT_EQ(exec(std::string("loadSound(") + c.id + ", " + quoted("beep.wav") + ")"), "") << c.id;
        EXPECT_NE(soundTable[c.slot], 0u) << c.id;
    }
}

TEST_F(SoundApi, BadFilesGiveTheEmptySampleAndBadIdsAreErrors)
{
    // A missing file and a broken one both leave 0 in the table without raising a script error,
    // and playing such an id is no error either.
    ASSERT_EQ(exec("loadSound(43, " + quoted("nothere.wav") + ") loadSound(44, " + quoted("garbage.wav") + ")"), "");
    EXPECT_EQ(soundTable[43], 0u);
    EXPECT_EQ(soundTable[44], 0u);
    EXPECT_EQ(exec("playSound(43) playSound(44)"), "");

    // The range is checked after the fraction is dropped, so -0.5 passes as 0 while -1 fails.
    // Unlike loadSound, playSound refuses a number given as a string. For loadSound the form of
    // the call is looked at before the id, which is why 999 raises nothing in the last three rows.
    const char* const cases[][2] = {
        {"loadSound(256, 'x.wav')", "error: index out of range @ loadSound"},
        {"loadSound(-1, 'x.wav')", "error: index out of range @ loadSound"},
        {"loadSound(1e308, 'x.wav')", "error: index out of range @ loadSound"},
        {"playSound(256)", "error: index out of range @ playSound"},
        {"playSound(-0.5)", ""},
        {"playSound(-1)", "error: index out of range @ playSound"},
        {"deleteSound(0/0)", "error: index out of range @ deleteSound"},
        {"playSound('3')", "error: bad argument #1 to `playSound' (bad argument)"},
        // Calls that do not fit do nothing, whatever the id.
        {"loadSound(999)", ""},
        {"loadSound(999, {})", ""},
        {"loadSound(999, nil)", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(exec(c[0]), c[1]) << c[0];
}

TEST_F(SoundApi, MusicForms)
{
    // The test never creates the music file, yet the captions are still set, which lets them show
    // which form was taken.
    ASSERT_EQ(exec("playMusic('bgm/none.ogg', 'upper', 'lower', false)"), "");
    ASSERT_TRUE(player.caption && player.captionTop);
    EXPECT_EQ(*player.captionTop, "upper");
    EXPECT_EQ(*player.caption, "lower");
    // A number is accepted as the caption and becomes text.
    ASSERT_EQ(exec("playMusic('bgm/none.ogg', 12, true)"), "");
    ASSERT_TRUE(player.caption);
    EXPECT_EQ(*player.caption, "12");
    EXPECT_FALSE(player.captionTop) << "the three-argument form drops the upper line";

    // None of these fits a form: the last argument must be a boolean after one or two captions,
    // and a table is no caption. The caption "12" from the call above must survive each of them.
    for (const char* ignored : {"playMusic('a.ogg', 'b', 1)", "playMusic('a.ogg', 'b')", "playMusic('a.ogg', 'b', 'c', 'd', true)",
             "playMusic('a.ogg', {}, true)", "playMusic()"}) {
        ASSERT_EQ(exec(ignored), "") << ignored;
        ASSERT_TRUE(player.caption) << ignored;
        EXPECT_EQ(*player.caption, "12") << ignored;
    }

    ASSERT_EQ(exec("fadeMusic(2.5)"), "");
    EXPECT_TRUE(player.fading);
    EXPECT_EQ(player.fadeStep, 2.5);
    // Neither NaN nor infinity may replace the 2.5 set before.
    ASSERT_EQ(exec("fadeMusic(0/0) fadeMusic(1/0)"), "");
    EXPECT_EQ(player.fadeStep, 2.5) << "a step that is no finite number is ignored";
    ASSERT_EQ(exec("stopMusic()"), "");
    EXPECT_FALSE(player.caption);

    // TearDown sets the pointer again, so the test need not restore it.
    musicPlayer = nullptr;
    EXPECT_EQ(exec("playMusic('a.ogg', 'b', true) fadeMusic(1) stopMusic()"), "") << "no player: nothing happens";
}

} // namespace
