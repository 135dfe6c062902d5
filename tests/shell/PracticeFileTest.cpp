// practice.dat and the replay list's view of the replays folder.

#include "shell/PracticeFile.h"
#include "shell/ReplayCatalog.h"
#include "shell/AtomicFile.h"
#include "shell/SaveNotices.h"
#include "support/TempDir.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// A valid file is the starting point of the damaged cases too, so each of those differs from it by
// one change alone.
std::vector<uint8_t> goodFile(uint32_t bits)
{
    return encodePracticeFile(bits);
}

} // namespace

TEST(PracticeFile, RoundTripKeepsTheStagesAndAlwaysTheFirst)
{
    // 0x3fffff sets bits 0 to 21, one for each of the 22 stages. 0 is the one value here that
    // comes back changed, as 1, because the first stage is open whatever the file says.
    for (uint32_t bits : {0u, 1u, 0x3u, 0x80001u, 0x3fffffu}) {
        SCOPED_TRACE(bits);
        const std::vector<uint8_t> bytes = goodFile(bits);
        ASSERT_EQ(bytes.size(), kPracticeFileSize);
        uint32_t back = 0;
        std::string reason;
        ASSERT_TRUE(decodePracticeFile(bytes, back, reason)) << reason;
        EXPECT_EQ(back, bits | 1u);
    }
}

TEST(PracticeFile, BadFilesOpenOnlyTheFirstStageAndSaySoInTheLog)
{
    // Builds a new valid file on each call, so a change made for one case cannot leak into the
    // next.
    auto with = [](auto change) {
        std::vector<uint8_t> b = goodFile(0x7);
        change(b);
        return b;
    };
    // The size is judged before the contents: 1394 bytes of 0x16 also lack the magic, yet the
    // length is what gets reported. The edits of bytes 0, 8 and 12 keep the length, and so reach
    // the checks of magic, version and stage bits.
    struct Case {
        const char* name;
        bool present;
        std::vector<uint8_t> bytes;
        const char* logged;
    } cases[] = {
        {"missing", false, {}, "missing"},
        {"empty", true, {}, "wrong size"},
        {"truncated", true, with([](auto& b) { b.pop_back(); }), "wrong size"},
        {"longer", true, with([](auto& b) { b.push_back(0); }), "wrong size"},
        {"rank.dat's bytes", true, std::vector<uint8_t>(1394, 0x16), "wrong size"},
        {"another magic", true, with([](auto& b) { b[0] = 'X'; }), "not a practice file"},
        {"later version", true, with([](auto& b) { b[8] = 2; }), "unknown version 2"},
        {"stages past the last", true, with([](auto& b) { b[12] = 0x80; }), "stages that do not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several cases expect the same words, so each needs a log of its own; with a shared
        // AppLog.txt the message of "empty" would also satisfy "truncated" and "longer".
        TempDir dir;
        if (c.present) writeBytes(kPracticeFile, c.bytes);
        loadPracticeFile();
        // The damaged copies are made from 0x7. Getting 1 back shows that a refused file is
        // dropped whole, without keeping the stages that could still be read from it.
        EXPECT_EQ(practiceReachedStages(), 1u);
        const std::string log = readText("AppLog.txt");
        EXPECT_NE(log.find("practice.dat: "), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    }
    // A folder in its place is not read either, and nothing crashes.
    TempDir dir;
    std::filesystem::create_directory(kPracticeFile);
    loadPracticeFile();
    EXPECT_EQ(practiceReachedStages(), 1u);
}

// The player's unlocks are never written over: a damaged file is kept as
// practice.dat.bad (and the player told), one that cannot be read is left.
TEST(PracticeFile, ADamagedFileIsKeptAndNeverOverwritten)
{
    {
        TempDir dir;
        // The notices are a list shared by the whole process, so the exact count below holds only
        // if those of earlier loads are gone.
        clearSaveNotices();
        const std::vector<uint8_t> damaged = {'Q', 'T', 'R', 'P', 'R', 'A', 'X'};
        writeBytes(kPracticeFile, damaged);
        loadPracticeFile();
        EXPECT_EQ(readBytes("practice.dat.bad"), damaged);
        ASSERT_EQ(pendingSaveNotices().size(), 1u);
        EXPECT_NE(pendingSaveNotices().front().find("practice.dat.bad"), std::string::npos);
        // Loading moves the damaged file aside but writes no replacement. It takes a stage that
        // was not yet open, such as this one, to cause the save.
        markStageReached("s/st12.lua");
        EXPECT_EQ(readBytes(kPracticeFile).size(), kPracticeFileSize) << "a fresh file";
        EXPECT_EQ(readBytes("practice.dat.bad"), damaged);
    }
    {
        TempDir dir;
        clearSaveNotices();
        std::filesystem::create_directory(kPracticeFile);
        loadPracticeFile();
        EXPECT_EQ(pendingSaveNotices().size(), 1u);
        // The same newly opened stage would cause a save if the path were usable. Here it has to
        // leave the folder where it is, and since nothing was read there is nothing to set aside
        // as a .bad copy.
        markStageReached("s/st12.lua");
        EXPECT_TRUE(std::filesystem::is_directory(kPracticeFile));
        EXPECT_FALSE(std::filesystem::exists("practice.dat.bad"));
    }
    // Leaves the shared list empty for whichever test runs next in this process.
    clearSaveNotices();
}

TEST(PracticeFile, StartingAStageOpensItOnceAndLeavesOtherScriptsOut)
{
    TempDir dir;
    writeBytes(kPracticeFile, {'x'}); // bad: only the first stage, the file moved aside
    loadPracticeFile();
    // This is stage index 0, whose bit is already set after any load, so the mask does not change
    // and no save follows.
    markStageReached("s/st11.lua");
    EXPECT_FALSE(std::filesystem::exists(kPracticeFile)) << "nothing new: nothing written";
    EXPECT_EQ(readBytes("practice.dat.bad"), std::vector<uint8_t>{'x'});
    // A backslash is accepted as the folder separator as well as a slash.
    markStageReached("s\\st23.lua");
    markStageReached("s/stx2.lua");
    markStageReached("fixtures/mystage.lua");
    // Rounds hold five stages each, so st23 is (2 - 1) * 5 + (3 - 1) = 7. The extra stages follow
    // the twenty normal ones, which puts stx2 at 20 + 1 = 21. The fixture script has no index and
    // adds no bit.
    const uint32_t want = 1u | 1u << 7 | 1u << 21;
    EXPECT_EQ(practiceReachedStages(), want);
    // A load replaces the mask in memory, and would set it to 1 if the file were missing or bad,
    // so the same value afterwards must have come from disk.
    loadPracticeFile();
    EXPECT_EQ(practiceReachedStages(), want) << "kept in practice.dat";
    EXPECT_FALSE(std::filesystem::exists("rank.dat"));
}

TEST(PracticeFile, StageCaptions)
{
    // Index 9 gives round 9 / 5 + 1 = 2 and position 9 % 5 = 4, the last of the round, which is
    // called FINAL. Index 22 is the first past the end: captions answer "?" there, while a script
    // lookup out of range gives a null pointer that callers must test before making a string of
    // it.
    EXPECT_EQ(practiceStageCaption(0), "ROUND 1 STAGE 1");
    EXPECT_EQ(practiceStageCaption(9), "ROUND 2 FINAL");
    EXPECT_EQ(practiceStageCaption(21), "EXTRA STAGE 2");
    EXPECT_EQ(practiceStageCaption(22), "?");
    EXPECT_EQ(practiceStageScript(-1), nullptr);
    EXPECT_EQ(practiceStageIndex("s/st45.lua"), 19);
}

TEST(PracticeFile, StageTitlesAreTheOnesTheStagesShow)
{
    // Each stage names itself in its music caption ("ROUND 1  The Heath
    // Road"); practice shows the same name.
    for (int i = 0; i < kPracticeStageCount; ++i) {
        SCOPED_TRACE(practiceStageScript(i));
        const std::string script = readText(std::string(QTR_SOURCE_DIR) + "/data/" + practiceStageScript(i));
        // The closing quote is part of the search, so a title that is only the beginning of the
        // one in the script does not match. Index 7, for instance, looks for "ROUND 2", two
        // spaces, the title and the quote.
        const std::string shown = std::string(practiceStageIsExtra(i) ? "EXTRA" : "ROUND " + std::to_string(i / 5 + 1)) +
                                  "  " + practiceStageTitle(i) + "\"";
        EXPECT_NE(script.find(shown), std::string::npos) << shown;
    }
    EXPECT_STREQ(practiceStageTitle(kPracticeStageCount), "?");
}

TEST(ReplayCatalog, NamesAreReadAndTheListIsNewestFirst)
{
    TempDir dir;
    std::filesystem::create_directory("replays");
    // The fields are date, time, an optional number for games within one second, table and score,
    // joined by hyphens. In "expert2--5" the first hyphen separates and the second is the sign, so
    // the score is -5.
    const char* names[] = {
        "20261214-090000-normal1-1200.rpy",
        "20261215-101500-practice-300.rpy",
        "20261215-101500-2-expert2--5.rpy", // a second game in the same second
        "20251231-235959-extra1-99.rpy",
        "mine.rpy",                         // renamed by hand: listed last
        "notes.txt",                        // not a replay
    };
    // The content is a single byte and no valid replay, so date, kind and score can only come from
    // the file name.
    for (const char* n : names) std::ofstream(std::string("replays/") + n) << "x";
    bool more = true;
    // 100 is how many replays to keep and 1000 how many folder entries to look at; neither limit
    // is reached here.
    const auto list = listReplays("replays", 100, 1000, more);
    EXPECT_FALSE(more);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].name, "20261215-101500-2-expert2--5.rpy");
    EXPECT_EQ(list[0].kind, "Expert 2P");
    EXPECT_EQ(list[0].score, -5);
    EXPECT_EQ(list[1].kind, "Practice");
    EXPECT_EQ(list[1].date, "2026-12-15 10:15:00");
    EXPECT_EQ(list[2].score, 1200);
    EXPECT_EQ(list[3].kind, "Extra 1P");
    EXPECT_EQ(list[4].name, "mine.rpy");
    EXPECT_EQ(list[4].date, "");
    EXPECT_EQ(list[0].path, "replays/20261215-101500-2-expert2--5.rpy");
}

TEST(ReplayCatalog, AFolderOfThousandsKeepsTheNewestAndStopsLooking)
{
    TempDir dir;
    std::filesystem::create_directory("replays");
    for (int i = 0; i < 3000; ++i) {
        char name[64];
        // Starting from 1000 keeps the number at four digits, so the order of the names is the
        // order of i. Many of these dates do not exist, such as 20263999, and the files must be
        // listed all the same.
        std::snprintf(name, sizeof name, "replays/2026%04d-120000-normal1-%d.rpy", 1000 + i, i);
        std::ofstream(name).put('x');
    }
    bool more = false;
    auto list = listReplays("replays", 50, 100000, more);
    EXPECT_TRUE(more);
    ASSERT_EQ(list.size(), 50u);
    // The fifty newest of 3000 are i = 2999 down to 2950, and i is also the score.
    EXPECT_EQ(list.front().score, 2999);
    EXPECT_EQ(list.back().score, 2950);
    // With only 500 of 3000 entries looked at, the folder's own order decides which are seen, so
    // the test asks for the count and not for names.
    list = listReplays("replays", 50, 500, more);
    EXPECT_TRUE(more) << "past the scan limit";
    EXPECT_EQ(list.size(), 50u);
    // A missing folder counts as an empty one, and more has to be reset from the true that the
    // call before left in it.
    list = listReplays("no-such-folder", 50, 500, more);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(more);
}

// The newest file is found wherever the folder lists it, past any number of
// older ones; a folder that cannot be read says why; temporaries that an
// interrupted save left are cleared.
TEST(ReplayCatalog, TheNewestIsFoundAmongManyAndAnUnreadableFolderSaysSo)
{
    TempDir dir;
    std::filesystem::create_directory("replays");
    // Far more than the list keeps: the scan drops older ones as it goes.
    for (int i = 0; i < 5000; ++i) {
        char name[64];
        // Only 1200 different dates are used for 5000 files; the score, which is i, keeps the
        // names distinct.
        std::snprintf(name, sizeof name, "replays/2025%04d-120000-normal1-%d.rpy", i % 1200, i);
        std::ofstream(name).put('x');
    }
    std::ofstream("replays/20261231-235959-normal1-7.rpy").put('x');
    // These start as the opposite of what is expected, so an output that the call never writes
    // fails the test.
    bool more = false, stopped = true;
    std::string error = "x";
    auto list = listReplays("replays", 200, 1000000, more, &error, &stopped);
    ASSERT_EQ(list.size(), 200u);
    EXPECT_EQ(list.front().name, "20261231-235959-normal1-7.rpy");
    EXPECT_TRUE(more);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(error, "");
    list = listReplays("replays", 200, 100, more, &error, &stopped);
    EXPECT_TRUE(stopped) << "says it stopped counting";

    // A plain file where the folder should be gives an empty list too, and the error text is what
    // tells it from a folder without replays.
    std::ofstream("notafolder").put('x');
    list = listReplays("notafolder", 200, 100, more, &error, &stopped);
    EXPECT_TRUE(list.empty());
    EXPECT_NE(error, "");

    // This has a leading dot, the target's name, a six-character tag and .tmp. The next one lacks
    // the tag and has to survive, or the cleanup would delete files that are not its own.
    std::ofstream("replays/.20260101-000000-normal1-1.rpy.a1b2c3.tmp").put('x');
    std::ofstream("replays/.keep.tmp").put('x'); // not a writer's name
    removeStaleTemporariesIn("replays");
    EXPECT_FALSE(std::filesystem::exists("replays/.20260101-000000-normal1-1.rpy.a1b2c3.tmp"));
    EXPECT_TRUE(std::filesystem::exists("replays/.keep.tmp"));
}
