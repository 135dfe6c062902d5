/*
 * Checks how six score tables of ten entries travel between memory and rank.dat, and what is left
 * on disk when that file is missing, damaged or unreadable. Loading fills the global tables,
 * writes a file of defaults where none is usable, and takes the unlock flag from a file that is
 * already there; saving encodes the same tables and returns true on failure. Tables, settings and
 * pending notices outlive a single test, so tests load or create the tables before using them, and
 * clear the notices before counting them.
 */
#include "shell/Ranking.h"
#include "shell/SaveNotices.h"
#include "shell/Settings.h"

#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

class Ranking : public ::testing::Test {
protected:
    // The settings are global, and an unlock flag left set by one test would be written into the
    // next test's new file.
    void SetUp() override { settings = Settings{}; }
    // As a member it exists before SetUp and lasts until the test is over, so rank.dat and
    // AppLog.txt belong to one test.
    TempDir dir;
};

TEST_F(Ranking, MissingFileIsCreatedWithDefaults)
{
    loadRankings();
    auto bytes = readBytes("rank.dat");
    // 4 header bytes, 6 tables of 10 entries at 23 bytes, the unlock flag and 9 reserved bytes: 4
    // + 1380 + 1 + 9 = 1394.
    ASSERT_EQ(bytes.size(), 1394u);
    const uint8_t head[] = {0x16, 0x08, 0x04, 0x20, 'N', 'a', 'm', 'e', 'l', 'e', 's', 's', 0};
    EXPECT_EQ(0, std::memcmp(bytes.data(), head, sizeof head));
    // First entry's score 100000 sits after the two names; last entry 10000.
    EXPECT_EQ(bytes[4 + 18], 0xa0);
    // 100000 is 0x0186a0, stored low byte first as a0, 86, 01.
    EXPECT_EQ(bytes[4 + 19], 0x86);
    EXPECT_EQ(bytes[4 + 20], 0x01);
    EXPECT_EQ(rankingTables[5][9]->score, 10000);
    // The flag follows the last entry, at 4 + 6 * 10 * 23 = 1384, and the reserved bytes fill 1385
    // to 1393.
    EXPECT_EQ(bytes[1384], 0);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 1385, "        \0", 9));
}

TEST_F(Ranking, UnlockFlagFromSettingsSeedsANewFile)
{
    settings.extraUnlocked = 1;
    loadRankings();
    EXPECT_EQ(readBytes("rank.dat")[1384], 1);
    EXPECT_EQ(settings.extraUnlocked, 1);
}

TEST_F(Ranking, FileFlagReplacesSettingsFlag)
{
    loadRankings(); // writes a file with the flag clear
    // Set after the first load, so that memory says 1 while the file says 0 and the second load
    // has to choose.
    settings.extraUnlocked = 1;
    loadRankings();
    EXPECT_EQ(settings.extraUnlocked, 0);
}

TEST_F(Ranking, PositionsAndInsertion)
{
    createDefaultRankings();
    struct Case {
        int score;
        int place;
    };
    // The default scores fall from 100000 to 10000 in steps of 10000. A tie ranks below the score
    // already there, so 100000 gets place 1 and 10000 gets none, while 55000 comes after 60000 at
    // place 5.
    for (Case c : {Case{100000, 1}, Case{100001, 0}, Case{10000, -1}, Case{55000, 5}, Case{10001, 9}})
        EXPECT_EQ(rankPosition(0, c.score), c.place) << c.score;

    auto entry = std::make_unique<RankingEntry>();
    entry->score = 55000;
    EXPECT_EQ(insertRanking(0, std::move(entry)), 5);
    ASSERT_EQ(rankingTables[0].size(), 10u);
    EXPECT_EQ(rankingTables[0][5]->score, 55000);
    // The insertion moves 50000 to 20000 down one place each and drops 10000, which keeps the
    // table at ten entries.
    EXPECT_EQ(rankingTables[0][9]->score, 20000);

    auto low = std::make_unique<RankingEntry>();
    // Equal to the last score, which is not enough to enter. A refused entry and a table index
    // outside 0 to 5 both give -1.
    low->score = 20000;
    EXPECT_EQ(insertRanking(0, std::move(low)), -1);
    EXPECT_EQ(rankPosition(7, 1), -1);
    EXPECT_EQ(insertRanking(-1, std::make_unique<RankingEntry>()), -1);
}

TEST_F(Ranking, TableOfAFinishedGame)
{
    // The second flag moves the result up by two, so (false, true, 2) gives 3, but it no longer
    // counts once the first is set: (true, true, 1) gives 4.
    EXPECT_EQ(rankingTableFor(false, false, 1), 0);
    EXPECT_EQ(rankingTableFor(false, true, 2), 3);
    EXPECT_EQ(rankingTableFor(true, true, 1), 4);
    EXPECT_EQ(rankingTableFor(true, false, 2), 5);
}

TEST_F(Ranking, RoundTripKeepsEveryByte)
{
    loadRankings();
    auto entry = std::make_unique<RankingEntry>();
    entry->score = 123456;
    // The lengths 6 and 4 include the terminating zero.
    std::memcpy(entry->name1, "ALICE", 6);
    std::memcpy(entry->name2, "BOB", 4);
    entry->stage = 7;
    insertRanking(3, std::move(entry));
    // Changed from its default, so the comparison below fails if a load resets the reserved bytes
    // instead of reading them.
    rankingReserved[0] = 'x';
    ASSERT_FALSE(saveRankings());
    auto saved = readBytes("rank.dat");
    loadRankings();
    EXPECT_EQ(encodeRankings(), saved);
    EXPECT_EQ(rankingTables[3][0]->score, 123456);
    EXPECT_STREQ(rankingTables[3][0]->name2, "BOB");
    EXPECT_EQ(rankingTables[3][0]->stage, 7);
}

TEST_F(Ranking, UnchangedTablesAreNotWrittenAgain)
{
    loadRankings(); // writes the defaults
    // A save puts a new file in place of the old one, so the inode number shows a rewrite even
    // when the bytes are equal. 0 stands for a failed stat, which the assertion below rules out.
    auto inode = [] {
        struct stat st {};
        return ::stat("rank.dat", &st) == 0 ? st.st_ino : 0;
    };
    const auto first = inode();
    ASSERT_NE(first, 0u);
    EXPECT_FALSE(saveRankings());
    EXPECT_EQ(inode(), first) << "the same file: nothing was replaced";
    rankingTables[0][0]->score = 424242;
    EXPECT_FALSE(saveRankings());
    EXPECT_NE(inode(), first) << "a new score is written";
    loadRankings();
    EXPECT_EQ(rankingTables[0][0]->score, 424242);
}

// Broken files: wrong magic is replaced by the defaults; a truncated file
// with the right magic keeps what it has and defaults the rest.
TEST_F(Ranking, BrokenFiles)
{
    loadRankings();
    auto good = readBytes("rank.dat");

    std::vector<uint8_t> garbage(1394);
    // The first byte is 11 and not 0x16, so this has the right length but the wrong magic.
    for (size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<uint8_t>(i * 37 + 11);
    for (const auto& bad : {std::vector<uint8_t>{}, std::vector<uint8_t>{0x16}, garbage}) {
        writeBytes("rank.dat", bad);
        loadRankings();
        EXPECT_EQ(readBytes("rank.dat"), good) << bad.size();
    }

    auto truncated = good;
    // Changes the low byte of the first score from 0xa0 to 0x01, which makes it 0x018601 = 99841.
    truncated[4 + 18] = 0x01; // first score changes
    // Keeps the header, the whole first entry and ten bytes of the second. The cut entry is not
    // used in part: its score is the default 90000 again.
    truncated.resize(4 + 23 + 10);
    writeBytes("rank.dat", truncated);
    loadRankings();
    EXPECT_NE(rankingTables[0][0]->score, 100000);
    EXPECT_EQ(rankingTables[0][1]->score, 90000);
    EXPECT_EQ(rankingTables[5][9]->score, 10000);

    auto oversized = good;
    oversized.resize(5000, 0xee);
    writeBytes("rank.dat", oversized);
    loadRankings();
    EXPECT_EQ(encodeRankings(), good);
}

TEST_F(Ranking, UnwritableDirectoryKeepsDefaultsInMemory)
{
    // rank.dat cannot be created: it is a link into a folder that is not there.
    std::filesystem::create_symlink("nowhere/rank.dat", "rank.dat");
    loadRankings(); // must not retry forever
    // exists follows the link, so this says that no file appeared at its target.
    EXPECT_FALSE(std::filesystem::exists("rank.dat"));
    EXPECT_EQ(rankingTables[0][0]->score, 100000);
    EXPECT_TRUE(saveRankings());
    EXPECT_NE(readText("AppLog.txt").find("rank.datの保存に失敗しました."), std::string::npos);
}

TEST_F(Ranking, AFileThatIsThereButUnreadableIsNeverOverwritten)
{
    for (const char* kind : {"fifo", "folder"}) {
        SCOPED_TRACE(kind);
        TempDir inner;
        // Opening a FIFO for reading normally waits for a writer, so a load that did not look at
        // the kind of file first could hang here.
        if (std::string(kind) == "fifo") ASSERT_EQ(::mkfifo("rank.dat", 0600), 0);
        else std::filesystem::create_directory("rank.dat");
        loadRankings();
        EXPECT_EQ(rankingTables[0][0]->score, 100000) << "the defaults, in memory";
        EXPECT_TRUE(saveRankings()) << "saving leaves the file alone";
        EXPECT_FALSE(std::filesystem::is_regular_file("rank.dat"));
        EXPECT_NE(readText("AppLog.txt").find("rank.datを読み込めませんでした"), std::string::npos);
    }
    // A readable file later in the same process is written again.
    TempDir fresh;
    // The refusal to save has to end with the next successful load, or one unreadable file would
    // block saving for the rest of the process.
    loadRankings();
    EXPECT_FALSE(saveRankings());
}

// A damaged rank.dat is moved aside, never written over: each damaged file
// gets a name of its own, the player is told where it went, and a fresh
// file takes its place.
TEST_F(Ranking, ADamagedFileIsKeptAsBadAndThePlayerIsTold)
{
    loadRankings();
    const auto good = readBytes("rank.dat");
    auto with = [&](auto change) {
        auto b = good;
        change(b);
        return b;
    };
    // The header is judged before the length, so the empty file is "not a ranking file", while a
    // cut or lengthened one with a good header gets its size reported.
    const struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a ranking file"},
        {"one header byte", with([](auto& b) { b[2] ^= 0x40; }), "not a ranking file"},
        {"truncated", with([](auto& b) { b.resize(700); }), "wrong size (700 bytes)"},
        {"longer", with([](auto& b) { b.push_back(0); }), "wrong size (1395 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir inner;
        clearSaveNotices();
        // With this name taken, the damaged file has to go to rank.dat.1.bad.
        writeBytes("rank.dat.bad", {'o', 'l', 'd'}); // an earlier copy stays as it is
        writeBytes("rank.dat", c.bytes);
        loadRankings();
        EXPECT_EQ(readBytes("rank.dat.bad"), (std::vector<uint8_t>{'o', 'l', 'd'}));
        EXPECT_EQ(readBytes("rank.dat.1.bad"), c.bytes);
        EXPECT_EQ(readBytes("rank.dat").size(), kRankingFileSize) << "a fresh file";
        ASSERT_EQ(pendingSaveNotices().size(), 1u);
        const std::string& notice = pendingSaveNotices().front();
        EXPECT_NE(notice.find(c.reason), std::string::npos) << notice;
        EXPECT_NE(notice.find("rank.dat.1.bad"), std::string::npos) << notice;
        EXPECT_NE(readText("AppLog.txt").find(notice), std::string::npos);
        // The damaged file has been moved away and replaced, so saving must not be held back as it
        // is for an unreadable one.
        EXPECT_FALSE(rankingFileKept);
    }
    clearSaveNotices();
}

TEST_F(Ranking, EveryRefusedSaveIsShownAndLogged)
{
    ASSERT_EQ(::mkfifo("rank.dat", 0600), 0);
    clearSaveNotices();
    loadRankings();
    ASSERT_EQ(pendingSaveNotices().size(), 1u);
    EXPECT_EQ(pendingSaveNotices().front(), "the ranking cannot be saved: rank.dat cannot be read (not a regular file)");
    // Emptied so that the notice counted below can only come from the saves.
    clearSaveNotices();
    for (int save = 0; save < 2; ++save) EXPECT_TRUE(saveRankings());
    // Two refused saves leave one pending notice, as the same text is not queued twice, whereas
    // the log gets a line each time: one from the load and two from the saves make three.
    EXPECT_EQ(pendingSaveNotices().size(), 1u) << "shown again";
    const std::string log = readText("AppLog.txt");
    size_t lines = 0;
    for (size_t at = log.find("the ranking cannot be saved"); at != std::string::npos;
         at = log.find("the ranking cannot be saved", at + 1))
        ++lines;
    EXPECT_EQ(lines, 3u) << "at start-up and at each refused save";
    clearSaveNotices();
}

} // namespace
