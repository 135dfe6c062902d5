/*
 * Tests sound starts against a real sound table, loaded from two generated tones with the platform
 * running headless. The fixture writes the tones into sfx/ before loadSoundTable() looks for them,
 * and the tests then read the start counter of each sample. A last test passes scene codes without
 * a scene to changeScene().
 */
#include "shell/Sound.h"

#include "platform/Audio.h"
#include "platform/Kit.h"
#include "platform/KitTesting.h"
#include "shell/SceneFlow.h"
#include "shell/TaskList.h"
#include "support/TempDir.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A short 44.1 kHz 16-bit mono tone.
void writeTone(const std::string& path)
{
    // 4410 samples at 44100 a second last a tenth of a second.
    const int samples = 4410;
    std::vector<int16_t> pcm(samples);
    for (int i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>(8000 * std::sin(i * 0.06));
    // WAV numbers are little-endian and these helpers write the host's own byte order, so they
    // need a little-endian host.
    auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header and 8820 of
    // samples make 8856, in a file of 8864.
    u32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    u32(o, 16);
    u16(o, 1);
    u16(o, 1);
    u32(o, 44100);
    // Bytes per second: 44100 samples of 2 bytes each.
    u32(o, 88200);
    u16(o, 2);
    u16(o, 16);
    o.write("data", 4);
    u32(o, samples * 2);
    o.write(reinterpret_cast<const char*>(pcm.data()), samples * 2);
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformSetHeadless(true);
        ASSERT_EQ(PlatformInit(), 0);
        initAudio();
        std::filesystem::create_directory("sfx");
        writeTone("sfx/en_fire1.wav");
        writeTone("sfx/charge.wav");
        loadSoundTable();
    }
    void TearDown() override
    {
        AudioFree();
        PlatformEnd();
    }
    // Made before SetUp() and destroyed after TearDown(), so sfx/ lands in the temporary directory
    // and exists until the audio is freed.
    TempDir dir;
};

TEST_F(Sound, OneStartPerIdPerFrame)
{
    ASSERT_NE(soundTable[32], 0u);
    EXPECT_EQ(soundTable[16], 0u) << "a missing file leaves the id empty";
    // Five calls within one frame count as one start. Only after the flags are cleared can id 32
    // start again, which brings its count to 2.
    for (int i = 0; i < 5; ++i) playSound(32);
    EXPECT_EQ(AudioSampleStarts(soundTable[32]), 1);
    clearSoundFrameFlags(); // next frame
    playSound(32);
    playSound(26);
    EXPECT_EQ(AudioSampleStarts(soundTable[32]), 2);
    EXPECT_EQ(AudioSampleStarts(soundTable[26]), 1);
    // Ids outside the table and empty ids play nothing and break nothing.
    for (int id : {-1, 256, 100000, 16}) playSound(id);
}

TEST_F(Sound, UnassignedSceneCodesChangeNothing)
{
    for (int code : {0, 6, 7, 12, 99, -3}) changeScene(code, 0, 0);
    EXPECT_TRUE(taskList.empty());
}

} // namespace
