/*
 * Exercises the 32-byte settings file from creation to saving: default bytes, decoding, odd
 * lengths, failed saves, links, leftover temporaries and unreadable paths. loadSettings() fills
 * the global `settings` from qtr.cfg, and saveSettings() writes that global back. Both use a name
 * relative to the working directory, so a test that touches the file makes its TempDir first.
 */
#include "shell/Settings.h"

#include "platform/Kit.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Byte 3 picks the colour depth (1 gives 32, 0 gives 16), byte 4 is the music volume (0x55 is 85)
// and byte 5 the sound volume (0x64 is 100). Bytes 6 to 11 hold the pad buttons, two rows of
// three.
const std::vector<uint8_t> kDefaultFile = {0x00, 0x00, 0x00, 0x01, 0x55, 0x64, 0x01, 0x02, 0x03, 0x01, 0x02,
    0x03, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

TEST(Settings, MissingFileIsCreatedWithDefaultBytes)
{
    TempDir dir;
    loadSettings();
    EXPECT_EQ(readBytes("qtr.cfg"), kDefaultFile);
    EXPECT_EQ(settings.windowed, 0);
    EXPECT_EQ(settings.useTimer, 0);
    EXPECT_EQ(settings.altKeyLayout, 0);
    EXPECT_EQ(settings.colorDepth, 32);
    EXPECT_EQ(settings.musicVolume, 85);
    EXPECT_EQ(settings.soundVolume, 100);
}

TEST(Settings, DecodesEveryField)
{
    std::vector<uint8_t> b(32, 0);
    // This assignment shrinks the vector to 14 bytes, so it is resized to 32 again before byte 31
    // is set. The flag bytes 2, 3 and 9 are there to show that values above 1 decode to 1.
    b = {1, 2, 3, 0, 10, 26, 4, 5, 6, 7, 8, 9, 1, 9};
    b.resize(32, 0);
    b[31] = 1;
    Settings s = decodeSettings(b.data(), b.size());
    EXPECT_EQ(s.windowed, 1);
    EXPECT_EQ(s.useTimer, 1);
    EXPECT_EQ(s.altKeyLayout, 1);
    EXPECT_EQ(s.colorDepth, 16);
    EXPECT_EQ(s.musicVolume, 10);
    EXPECT_EQ(s.soundVolume, 26);
    EXPECT_EQ(s.padButton[0][0], 4);
    EXPECT_EQ(s.padButton[1][2], 9);
    EXPECT_EQ(s.expert, 1);
    EXPECT_EQ(s.skipDemo, 1);
    EXPECT_EQ(s.extraUnlocked, 1);
}

TEST(Settings, SaveWritesFlagsAsOneAndClearsByte31)
{
    TempDir dir;
    std::vector<uint8_t> b(32, 0);
    b[0] = 7;
    b[4] = 10;
    b[5] = 26;
    b[12] = 5;
    b[20] = 99; // reserved: ignored on reading, written back as 0
    b[31] = 1;
    writeBytes("qtr.cfg", b);
    loadSettings();
    // saveSettings() answers true for a failure, so false is the good result here.
    EXPECT_FALSE(saveSettings());
    auto out = readBytes("qtr.cfg");
    ASSERT_EQ(out.size(), 32u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[4], 10);
    EXPECT_EQ(out[5], 26);
    EXPECT_EQ(out[12], 1);
    EXPECT_EQ(out[20], 0);
    EXPECT_EQ(out[31], 0);
}

// Files of any length and content are read without trouble; bytes a short
// file lacks take their default values.
TEST(Settings, AnyLengthIsAccepted)
{
    struct Case {
        std::vector<uint8_t> bytes;
        int musicVolume;
        int colorDepth;
    };
    std::vector<uint8_t> big(4096, 0xff);
    // {1} ends before bytes 3 and 4, so both checked values are the defaults. The five-byte case
    // supplies both: 0 gives depth 16 and 40 is the volume. In the long file a volume of 255 comes
    // through without a limit, and 0xff in byte 3 gives depth 32.
    const Case cases[] = {
        {{}, 85, 32},
        {{1}, 85, 32},
        {{1, 1, 1, 0, 40}, 40, 16},
        {big, 255, 32},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writeBytes("qtr.cfg", c.bytes);
        loadSettings();
        EXPECT_EQ(settings.musicVolume, c.musicVolume) << c.bytes.size();
        EXPECT_EQ(settings.colorDepth, c.colorDepth) << c.bytes.size();
        EXPECT_EQ(readBytes("qtr.cfg"), c.bytes) << "reading never rewrites the file";
    }
}

TEST(Settings, SaveFailureLogsAndKeepsTheOldFile)
{
    TempDir dir;
    writeBytes("qtr.cfg", kDefaultFile);
    loadSettings();
    // A read-only file is refused, even when the superuser runs the game.
    ::chmod("qtr.cfg", 0444);
    // Makes the settings differ from the file (3 against 85), so the comparison below would show a
    // write that got through.
    settings.musicVolume = 3;
    EXPECT_TRUE(saveSettings()) << "the failure is reported";
    EXPECT_EQ(readBytes("qtr.cfg"), kDefaultFile);
    EXPECT_NE(readText("AppLog.txt").find("qtr.cfgの保存に失敗しました."), std::string::npos);
}

TEST(Settings, SavingFollowsALinkKeepsTheModeAndLeavesNoTemporary)
{
    TempDir dir;
    std::filesystem::create_directory("real");
    writeBytes("real/game.cfg", kDefaultFile);
    ::chmod("real/game.cfg", 0640);
    std::filesystem::create_symlink("real/game.cfg", "qtr.cfg");
    loadSettings();
    settings.musicVolume = 10;
    saveSettings();
    EXPECT_TRUE(std::filesystem::is_symlink("qtr.cfg")) << "the link is kept, its target replaced";
    EXPECT_EQ(readBytes("real/game.cfg")[4], 10);
    struct stat st {};
    ASSERT_EQ(::stat("real/game.cfg", &st), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions alone
    // to compare.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // `{}` is the end iterator, so this counts the entries of the folder; the one expected is
    // game.cfg.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("real"), {}), 1) << "no temporary left";
}

TEST(Settings, LeftoverTemporariesAreRemovedAtStartUp)
{
    TempDir dir;
    writeBytes("qtr.cfg", kDefaultFile);
    // What an interrupted save leaves: ours, and one of an older release.
    for (const char* name : {".qtr.cfg.a1B2c3.tmp", "qtr.cfg.tmp"}) writeBytes(name, {1, 2, 3});
    // Not ours: kept.
    for (const char* name : {"notes.tmp", ".qtr.cfg.toolong1.tmp", ".rank.dat.a1B2c3.tmp"}) writeBytes(name, {1});
    // Loading alone does the clearing, as nothing is saved in this test. The removed dotted name
    // has six characters before ".tmp", while the kept "toolong1" has eight.
    loadSettings();
    EXPECT_FALSE(std::filesystem::exists(".qtr.cfg.a1B2c3.tmp"));
    EXPECT_FALSE(std::filesystem::exists("qtr.cfg.tmp"));
    for (const char* name : {"notes.tmp", ".qtr.cfg.toolong1.tmp", ".rank.dat.a1B2c3.tmp"})
        EXPECT_TRUE(std::filesystem::exists(name)) << name;
}

TEST(SettingsDeathTest, AFileThatIsThereButUnreadableEndsWithItsName)
{
    // In this style the child runs the test program anew instead of going on from a bare fork, so
    // threads already running in the parent do not matter.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* kind : {"folder", "fifo"}) {
        SCOPED_TRACE(kind);
        TempDir dir;
        if (std::string(kind) == "folder") std::filesystem::create_directory("qtr.cfg");
        else ASSERT_EQ(::mkfifo("qtr.cfg", 0600), 0);
        // The block runs in the child. If loadSettings() returned, exit(0) would fail the expected
        // status 1; the last argument must match the child's standard error. A plain open of a
        // fifo for reading waits for a writer, so this case also shows that loading does not hang.
        EXPECT_EXIT(
            {
                PlatformSetHeadless(true);
                loadSettings();
                std::exit(0);
            },
            ::testing::ExitedWithCode(1), "qtr.cfg");
        // Never replaced by the defaults.
        EXPECT_FALSE(std::filesystem::is_regular_file("qtr.cfg"));
    }
}

} // namespace
