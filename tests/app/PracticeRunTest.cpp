// Practice and replay playback from the title, through qtr_headless and an
// input file: what gets recorded, what plays back, and what is refused.

#include "shell/PracticeFile.h"
#include "shell/ReplayFile.h"
#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// With no input the title's menu takes presses from frame 1080; a slide
// takes 33 frames. Right from GAME START: PRACTICE, then REPLAY (the extra
// game is locked in a fresh folder).
constexpr const char* kToPractice = "1080 p1.Right\n1130 p1.FireA\n";
constexpr const char* kToReplays = "1080 p1.Right\n1120 p1.Right\n1160 p1.FireA\n";

void writeText(const std::string& path, const std::string& text)
{
    writeBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> replayFiles()
{
    std::vector<std::string> found;
    if (std::filesystem::is_directory("replays"))
        for (const auto& entry : std::filesystem::directory_iterator("replays")) found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

Replay decodedFile(const std::string& path)
{
    const std::vector<uint8_t> bytes = readBytes(path);
    Replay r;
    std::string error;
    EXPECT_TRUE(decodeReplay(bytes.data(), bytes.size(), r, error)) << error;
    return r;
}

} // namespace

TEST(PracticeRun, APracticeGameFromTheTitleIsRecordedFromItsLastRetryAndVerifies)
{
    TempDir dir;
    dir.linkGameData();
    writeBytes(kPracticeFile, encodePracticeFile(0x3)); // st11 and st12 reached
    const std::vector<uint8_t> practiceBefore = readBytes(kPracticeFile);
    // The screen opens on the newest stage (st12); two downs reach the crew,
    // right picks Juniper; FireA plays. In the stage: choose and confirm,
    // then pause, down to "Retry stage", FireA. After the retry the game
    // runs from frame 1821 until the pause at 2300 and "Return to title".
    std::string input = std::string(kToPractice) +
                        "1160 p1.Down\n1170 p1.Down\n1180 p1.Right\n1190 p1.FireA\n"
                        "1400 p1.FireA\n1450 p1.FireA\n"
                        "1800 key.P\n1810 p1.Down\n1820 p1.FireA\n"
                        "1950 p1.FireA\n2000 p1.FireA\n"
                        "2300 key.P\n2310 p1.Down\n2315 p1.Down\n2330 p1.FireA\n";
    writeText("input.txt", input);
    auto r = runHeadless({"--dir", dir.path().string(), "--input", dir.file("input.txt"), "--record", "--no-render",
        "--frames", "2400"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto files = replayFiles();
    ASSERT_EQ(files.size(), 1u) << "the retried attempt is not kept";
    EXPECT_NE(files[0].find("-practice-"), std::string::npos) << files[0];
    const Replay replay = decodedFile(files[0]);
    EXPECT_EQ(replay.practice, 1);
    EXPECT_EQ(replay.mode, 0);
    ASSERT_LT(replay.firstStage, replay.stages.size());
    EXPECT_EQ(replay.stages[replay.firstStage], "s/st12.lua");
    EXPECT_EQ(replay.characters[0], 1);
    EXPECT_EQ(replay.frameCount(), 2299u - 1820u);
    EXPECT_EQ(readBytes(kPracticeFile), practiceBefore);

    auto play = runHeadless({"--dir", dir.path().string(), "--replay", files[0], "--verify", "--no-render"});
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_NE(play.out.find("replay verified"), std::string::npos) << play.out;
}

// F5 in a practice game loads the stage script again and restarts the
// stage; a broken script shows its message in the field and the program
// waits for the next F5, which brings the fixed stage back.
TEST(PracticeRun, F5ReloadsTheStageAndABrokenScriptWaitsForTheFix)
{
    TempDir dir;
    dir.linkGameData();
    // A copy of the shipped scripts, the first stage replaced by the fixture
    // (scripts open no file through a link).
    namespace fs = std::filesystem;
    fs::remove(dir.path() / "s");
    fs::copy(fs::path(QTR_RUN_DIR) / "s", dir.path() / "s", fs::copy_options::recursive);
    fs::copy_file(std::string(QTR_FIXTURES_DIR) + "/play/reloaded.lua", dir.path() / "s/st11.lua",
        fs::copy_options::overwrite_existing);
    writeBytes(kPracticeFile, encodePracticeFile(0x1)); // only st11 reached
    // Into practice, past the crew and into the stage; then F5 three times.
    writeText("input.txt", std::string(kToPractice) +
                               "1160 p1.Down\n1170 p1.Down\n1180 p1.Right\n1190 p1.FireA\n"
                               "1400 p1.FireA\n1450 p1.FireA\n"
                               "1700 key.F5\n1800 key.F5\n1900 key.F5\n");
    auto r = runHeadless({"--dir", dir.path().string(), "--input", dir.file("input.txt"), "--no-render", "--frames",
        "2100"});
    EXPECT_EQ(r.status, 0) << "a broken script in practice does not end the program\n" << r.err;
    SCOPED_TRACE(r.out);
    const std::vector<const char*> inOrder = {
        "practice stage up, load 1\n",
        "practice stage running, load 1\n",
        "stage restarted\n",
        "script error:\n",
        "s/st11.lua\"]:18: half-edited, load 2\nstack traceback:\n",
        "press F5\n",
        "stage restarted\n",
        "practice stage up, load 3\n",
        "practice stage running, load 3\n",
        "stage restarted\n",
        "practice stage up, load 4\n",
    };
    const char* missing = missingInOrder(r.out, inOrder);
    EXPECT_EQ(missing, nullptr) << "missing or out of order: " << missing;
}

TEST(PracticeRun, TheTitlesReplayListRefusesABadFileAndPlaysAGoodOneBackToTheList)
{
    TempDir dir;
    dir.linkGameData();
    auto rec = runHeadless({"--dir", dir.path().string(), "--stage", "s/st11.lua", "--players", "1", "--record",
        "--no-render", "--frames", "400"});
    ASSERT_EQ(rec.status, 0) << rec.err;
    ASSERT_EQ(replayFiles().size(), 1u);
    const std::string good = replayFiles()[0];
    // Newest by their names, so first and second in the list: a file that
    // is no replay, and the good one with FireA pressed at frame 100 (in the
    // character choice), which the hash after frame 120 catches.
    writeText("replays/29991231-235959-normal1-5.rpy", "not a replay at all");
    Replay altered = decodedFile(good);
    ASSERT_GE(altered.frameCount(), 100u);
    altered.frames[0][99] |= 1u << 4;
    std::string error;
    writeBytes("replays/29980101-000000-normal1-7.rpy", encodeReplay(altered, error));
    const std::vector<uint8_t> rankBefore = readBytes("rank.dat");

    struct Case {
        const char* name;
        const char* choose; // from the first row, after closing the bad file's message
        const char* during; // input while the replay plays (it starts near frame 1300)
        std::string ended;
    } cases[] = {
        {"to its end", "1240 p1.Down\n1250 p1.Down\n1260 p1.FireA\n", "", "ended at frame 400 of 400"},
        {"skipped by FireA", "1240 p1.Down\n1250 p1.Down\n1260 p1.FireA\n", "1500 p1.FireA\n", "ended at frame"},
        {"went another way", "1240 p1.Down\n1260 p1.FireA\n", "",
            "the game went another way than recorded at frame 120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("AppLog.txt");
        // The bad one first: its message, closed by FireA; then down to the one the case plays.
        writeText("input.txt", std::string(kToReplays) + "1200 p1.FireA\n1220 p1.FireA\n" + c.choose + c.during);
        auto r = runHeadless({"--dir", dir.path().string(), "--input", dir.file("input.txt"), "--record",
            "--no-render", "--frames", "2000"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string log = readText("AppLog.txt");
        EXPECT_NE(log.find("replay: cannot play replays/29991231-235959-normal1-5.rpy: not a replay file"),
            std::string::npos)
            << log;
        EXPECT_NE(log.find("replay: playing replays/"), std::string::npos) << log;
        EXPECT_NE(log.find(c.ended), std::string::npos) << log;
        if (std::strcmp(c.name, "to its end") != 0) {
            EXPECT_EQ(log.find("ended at frame 400 of 400"), std::string::npos) << log;
        }
        EXPECT_EQ(replayFiles().size(), 3u) << "a playback is not recorded";
        EXPECT_EQ(readBytes("rank.dat"), rankBefore);
    }
}
