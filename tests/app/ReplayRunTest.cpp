// A bot game recorded by qtr_headless, played back and checked hash by
// hash; every alteration of the file is caught.

#include "shell/ReplayFile.h"
#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Long enough for two bots to clear the first two stages.
constexpr const char* kRecordedFrames = "14000";
constexpr const char* kStageEnds[] = {"stage end: s/st11.lua clear", "stage end: s/st12.lua clear"};

std::string onlyReplayIn(const std::filesystem::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) found.push_back(entry.path().string());
    EXPECT_EQ(found.size(), 1u);
    return found.empty() ? std::string() : found.front();
}

Replay decoded(const std::vector<uint8_t>& bytes)
{
    Replay r;
    std::string error;
    EXPECT_TRUE(decodeReplay(bytes.data(), bytes.size(), r, error)) << error;
    return r;
}

std::vector<uint8_t> encoded(const Replay& r)
{
    std::string error;
    return encodeReplay(r, error);
}

} // namespace

TEST(ReplayRun, ABotGameReplaysExactlyAndEveryAlterationIsCaught)
{
    TempDir dir;
    dir.linkGameData();
    auto rec = runHeadless({"--dir", dir.path().string(), "--bot", "12", "--record", "--no-render", "--frames",
        kRecordedFrames});
    ASSERT_EQ(rec.status, 0) << rec.err;
    for (const char* end : kStageEnds) ASSERT_NE(rec.out.find(end), std::string::npos) << end << "\n" << rec.out;
    ASSERT_TRUE(std::filesystem::is_directory("replays"));
    const std::string file = onlyReplayIn("replays");
    EXPECT_NE(rec.out.find("replay written: " + std::filesystem::relative(file).string()), std::string::npos)
        << rec.out;
    const std::vector<uint8_t> bytes = readBytes(file);
    const Replay replay = decoded(bytes);
    ASSERT_GT(replay.hashes.size(), 10u);
    EXPECT_EQ(replay.joined & 1, 1);
    EXPECT_EQ(replay.stages.at(0), "s/st11.lua");

    // Played back: the same stages end, every hash agrees, rank.dat is left alone.
    const std::vector<uint8_t> rankBefore = readBytes("rank.dat");
    auto play = runHeadless({"--dir", dir.path().string(), "--replay", file, "--verify", "--no-render"});
    EXPECT_EQ(play.status, 0) << play.err;
    EXPECT_NE(play.out.find("replay verified: " + std::to_string(replay.frameCount()) + " frames, " +
                            std::to_string(replay.hashes.size()) + " state hashes"),
        std::string::npos)
        << play.out;
    for (const char* end : kStageEnds) EXPECT_NE(play.out.find(end), std::string::npos) << end;
    EXPECT_EQ(readBytes("rank.dat"), rankBefore);
    EXPECT_FALSE(std::filesystem::exists("replays/" + std::filesystem::path(file).filename().string() + ".tmp"));

    // One input byte changed in the middle of the first stage: player 1's
    // tank moves another way for one frame, and the next hash says so.
    Replay flipped = replay;
    const uint32_t at = 1000; // 1-based frame, a stage in full play
    uint8_t& b = flipped.frames[0][at - 1];
    b = (b & 0x0f) ? static_cast<uint8_t>(b & ~0x0f) : static_cast<uint8_t>(b | 0x04);
    Replay otherBuild = replay;
    otherBuild.buildId = "another-build";

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        int status;
        std::string message; // on standard error
    } cases[] = {
        {"one input byte flipped", encoded(flipped), 4, "replay differs at frame 1020"},
        {"another build", encoded(otherBuild), 2, "recorded by build another-build"},
        {"cut short", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2), 2, "truncated"},
        {"not a replay", std::vector<uint8_t>(100, 'x'), 2, "not a replay file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes("altered.rpy", c.bytes);
        auto r = runHeadless({"--dir", dir.path().string(), "--replay", "altered.rpy", "--verify", "--no-render"});
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST(ReplayRun, AGameStartedAtAStageReplaysAsPlayedNormalOrExtra)
{
    struct Case {
        const char* what;
        std::vector<std::string> game;
    } cases[] = {
        {"a normal game", {"--stage", "s/st11.lua"}},
        // An extra game is recorded as one: all eight crew free, as played.
        {"an extra game", {"--stage", "s/stx1.lua", "--extra"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.linkGameData();
        std::vector<std::string> args = {"--dir", dir.path().string(), "--players", "1", "--bot", "1", "--record",
            "--no-render", "--frames", "600"};
        args.insert(args.end(), c.game.begin(), c.game.end());
        auto rec = runHeadless(args);
        ASSERT_EQ(rec.status, 0) << rec.err;
        const std::string file = onlyReplayIn("replays");
        auto play = runHeadless({"--dir", dir.path().string(), "--replay", file, "--verify", "--no-render"});
        EXPECT_EQ(play.status, 0) << play.err;
        EXPECT_NE(play.out.find("replay verified: 600 frames"), std::string::npos) << play.out;
    }
}
