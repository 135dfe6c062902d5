// The real game driven through qtr_headless in a scratch directory.

#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// All 32 bytes of a fresh qtr.cfg. The test compares the whole vector, so a changed default, an
// added field or a different length fails it.
const std::vector<uint8_t> kDefaultSettings = {0, 0, 0, 1, 0x55, 0x64, 1, 2, 3, 1, 2, 3, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

TEST(HeadlessRun, FreshDirectoryGetsDefaultFilesAndEscapeEndsTheRun)
{
    TempDir dir;
    dir.linkGameData();
    // Spells "5 key.Escape". The run below gets no --frames limit, so this key press at frame 5 is
    // what has to end it. The bare name and dir.file() must mean the same file, so the scratch
    // directory has to be the current one.
    writeBytes("input.txt", {'5', ' ', 'k', 'e', 'y', '.', 'E', 's', 'c', 'a', 'p', 'e', '\n'});
    auto r = runHeadless({"--dir", dir.path().string(), "--input", dir.file("input.txt"), "--no-render"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readBytes("qtr.cfg"), kDefaultSettings);
    auto rank = readBytes("rank.dat");
    // An ASSERT, because the next line indexes the vector and must not run on an empty one.
    ASSERT_EQ(rank.size(), 1394u);
    EXPECT_EQ(rank[0], 0x16);
    std::string log = readText("AppLog.txt");
    EXPECT_NE(log.find("Entering Mainloop"), std::string::npos);
    EXPECT_NE(log.find("BASSシステムを初期化 freq:44100 16bit Stereo."), std::string::npos);
}

TEST(HeadlessRun, UnwritableDirectoryEndsWithAMessageAndFailure)
{
    TempDir dir;
    // qtr.cfg cannot be created: it is a link into a folder that is not there.
    std::filesystem::create_symlink("nowhere/qtr.cfg", "qtr.cfg");
    // The frame limit keeps the run short should it wrongly get past the settings file.
    auto r = runHeadless({"--dir", dir.path().string(), "--frames", "3"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("設定ファイルの新規作成に失敗しました。"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists("rank.dat")) << "nothing else happened";
}

TEST(HeadlessRun, SettingsAndRankingsThatAreNoFilesNeverHangStartUp)
{
    // A FIFO waits for a writer and /dev/zero never ends: neither is read.
    struct Case {
        const char* name;
        bool fifo;
        int status;
        const char* message; // on standard error
    } cases[] = {
        {"qtr.cfg", true, 1, "qtr.cfg"},
        {"qtr.cfg", false, 1, "qtr.cfg"},
        {"rank.dat", true, 0, ""},
        {"rank.dat", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.fifo ? " as a FIFO" : " as a link to /dev/zero"));
        // A new directory for each case: mkfifo and create_symlink both fail if the name is
        // already taken by the case before.
        TempDir dir;
        dir.linkGameData();
        // ASSERT_EQ expands to a complete if/else of its own, so the else on the next line pairs
        // with c.fifo.
        if (c.fifo) ASSERT_EQ(::mkfifo(c.name, 0600), 0);
        else std::filesystem::create_symlink("/dev/zero", c.name);
        auto r = runHeadless({"--dir", dir.path().string(), "--frames", "3", "--no-render"});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // The player's file is left as it was.
        EXPECT_EQ(std::filesystem::is_fifo(std::filesystem::symlink_status(c.name)), c.fifo);
        // symlink_status looks at the name itself. A status that follows the link would describe
        // /dev/zero, and is_symlink would then be false.
        EXPECT_EQ(std::filesystem::is_symlink(std::filesystem::symlink_status(c.name)), !c.fifo);
    }
}

TEST(HeadlessRun, ScreenshotOfAGivenFrame)
{
    TempDir dir;
    dir.linkGameData();
    // Frame 40 is also the last of the run, so the shot must be written before the program ends.
    // Drawing stays on here.
    auto r = runHeadless({"--dir", dir.path().string(), "--frames", "40", "--screenshot", "40:shot.png"});
    EXPECT_EQ(r.status, 0) << r.err;
    auto png = readBytes("shot.png");
    // The checks below read up to index 23.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png[1], 'P');
    // PNG header: width and height, big-endian, at bytes 16..23.
    EXPECT_EQ((png[18] << 8) | png[19], 640);
    // The low two of the four bytes are enough for these sizes: 480 is 1 * 256 + 224.
    EXPECT_EQ((png[22] << 8) | png[23], 480);
}

TEST(HeadlessRun, BadCommandLinesAndInputFiles)
{
    TempDir dir;
    writeBytes("bad.txt", {'x', ' ', 'p', '1', '.', 'F', 'i', 'r', 'e', 'A', '\n'});
    // The frame number is good here, so the refusal has to come from the input's name.
    writeBytes("bad2.txt", {'3', ' ', 'p', '3', '.', 'U', 'p', '\n'});
    // A NUL byte used to end the token: "p1.FireA" would have been read.
    writeBytes("nul.txt", {'1', ' ', 'p', '1', '.', 'U', 'p', '\n', '2', ' ', 'p', '1', '.', 'F', 'i', 'r', 'e', 'A',
                              '\0', 'x', '\n'});
    ASSERT_EQ(::mkfifo("fifo.txt", 0600), 0);
    std::filesystem::create_symlink("/dev/zero", "zero.txt");
    writeBytes("huge.txt", {'1', ' ', 'p', '1', '.', 'U', 'p', '\n'});
    // Grows the file to 17 MiB with zero bytes after a valid first line. The case expects the size
    // message, so the size must be checked before the NUL bytes are met.
    std::filesystem::resize_file("huge.txt", size_t{17} << 20);
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Values sit just past a limit where there is one: 4294967296 is 2^32, one more than 32
    // unsigned bits hold. "nan" compares false with everything, so a check for "below 0 or above
    // 1" alone would let it through.
    const Case cases[] = {
        {{"--frames", "-4"}, "--frames"},
        {{"--screenshot", "nonsense"}, "--screenshot"},
        {{"--bogus"}, "unknown option"},
        {{"--players", "3"}, "--players"},
        {{"--extra"}, "--extra goes with --stage"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--seed", "4294967296"}, "--seed takes a whole number"},
        {{"--seed", "seven"}, "--seed takes a whole number"},
        {{"--bot", "1", "--bot-skill", "1.5"}, "--bot-skill takes a number from 0.0 to 1.0"},
        {{"--bot", "1", "--bot-skill", "half"}, "--bot-skill takes a number from 0.0 to 1.0"},
        {{"--bot", "1", "--bot-skill", "nan"}, "--bot-skill takes a number from 0.0 to 1.0"},
        {{"--bot-skill", "0.5"}, "--bot-skill goes with --bot"},
        {{"--input", "bad.txt"}, "line 1: bad frame range"},
        {{"--input", "bad2.txt"}, "line 1: unknown input 'p3.Up'"},
        {{"--input", "missing.txt"}, "cannot read"},
        {{"--input", "nul.txt"}, "line 2: NUL byte"},
        {{"--input", "fifo.txt"}, "fifo.txt: not a regular file"},
        {{"--input", "zero.txt"}, "zero.txt: not a regular file"},
        {{"--input", "huge.txt"}, "huge.txt is larger than 16 MiB"},
        {{"--dir", "/nonexistent/dir"}, "cannot enter"},
    };
    for (const Case& c : cases) {
        auto r = runHeadless(c.args);
        // Bad arguments and bad input files end with 2, apart from the 1 that an unusable qtr.cfg
        // gives above.
        EXPECT_EQ(r.status, 2) << c.message;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

} // namespace

namespace {

TEST(HeadlessRun, CursorActorFollowsTheTanks)
{
    TempDir dir;
    dir.linkGameData();
    auto r = runHeadless({"--dir", dir.path().string(), "--stage", std::string(QTR_FIXTURES_DIR) + "/shell/mouse_stage.lua",
        "--frames", "5", "--no-render"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Both streams are searched, so the test does not depend on which one carries the script's
    // line.
    EXPECT_NE((r.out + r.err).find("mouse\t8\ttrue"), std::string::npos) << r.out << r.err;
}

} // namespace

namespace {

// --seed starts the scripts' random generator elsewhere; the game's own
// start (no --seed) is seed 0, and a seed gives the same numbers every run.
TEST(HeadlessRun, SeedStartsTheScriptsRandomNumbersElsewhere)
{
    TempDir dir;
    dir.linkGameData();
    // Runs the seed stage with the extra arguments and returns its output from "draws" up to the
    // end of that line, for comparison as text.
    auto draws = [&](const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--dir", dir.path().string(), "--stage",
            std::string(QTR_FIXTURES_DIR) + "/shell/seed_stage.lua", "--frames", "3", "--no-render"};
        args.insert(args.end(), extra.begin(), extra.end());
        auto r = runHeadless(args);
        // EXPECT, not ASSERT: a failing ASSERT returns without a value, which does not compile in
        // a lambda that returns a string.
        EXPECT_EQ(r.status, 0) << r.err;
        const size_t at = r.out.find("draws");
        EXPECT_NE(at, std::string::npos) << r.out;
        // With no newline after "draws" the count is still larger than what is left, and substr
        // stops at the end of the output.
        return at == std::string::npos ? std::string() : r.out.substr(at, r.out.find('\n', at) - at);
    };
    const std::string plain = draws({}), zero = draws({"--seed", "0"}), seven = draws({"--seed", "7"});
    EXPECT_EQ(plain, zero);
    // Without this check a program that ignored --seed would pass the other two.
    EXPECT_NE(plain, seven);
    EXPECT_EQ(seven, draws({"--seed", "7"}));
}

} // namespace
