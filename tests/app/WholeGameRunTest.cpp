// Whole games from power-on in the headless runner, the bot on every
// screen: the opening screens, the title, every stage, the ending, the
// name entry, and back at the title, where the bot quits. No frame limit:
// the run must end by itself.

#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// rank.dat: the magic, six tables of ten 23-byte entries, then the
// extra game's unlock byte.
constexpr size_t kUnlockByte = 1384;

std::vector<uint8_t> unlockedRanking()
{
    std::vector<uint8_t> bytes(kUnlockByte + 10, 0);
    const uint32_t magic = 0x20040816;
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(magic >> (8 * i));
    bytes[kUnlockByte] = 1;
    return bytes;
}

int countLines(const std::string& out, const std::string& prefix)
{
    int n = 0;
    for (size_t at = out.find(prefix); at != std::string::npos; at = out.find(prefix, at + 1)) ++n;
    return n;
}

bool rankingHoldsTheBot(const std::vector<uint8_t>& rank)
{
    const std::string bytes(rank.begin(), rank.end());
    return bytes.find("BOT     ") != std::string::npos; // names are padded with spaces
}

// Two seeds, so the stages' random numbers differ between the games.
TEST(WholeGameRun, TheBotPlaysANormalGameFromPowerOnToTheTitle)
{
    for (const char* seed : {"0", "5"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        TempDir dir;
        dir.linkGameData();
        auto r = runHeadless({"--dir", dir.path().string(), "--bot", "12", "--seed", seed, "--no-render"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(countLines(r.out, "stage end: "), 20) << r.out;
        EXPECT_EQ(countLines(r.out, " clear frames "), 20) << r.out;
        EXPECT_NE(r.out.find("stage end: s/st45.lua clear"), std::string::npos) << r.out;
        const auto rank = readBytes(dir.file("rank.dat"));
        ASSERT_GT(rank.size(), kUnlockByte);
        EXPECT_EQ(rank[kUnlockByte], 1) << "the ending unlocks the extra game";
        EXPECT_TRUE(rankingHoldsTheBot(rank)) << "the bot registered its name";
    }
}

TEST(WholeGameRun, TheBotPlaysTheUnlockedExtraGameFromPowerOnToTheTitle)
{
    TempDir dir;
    dir.linkGameData();
    writeBytes(dir.file("rank.dat"), unlockedRanking());
    auto r = runHeadless({"--dir", dir.path().string(), "--bot", "12", "--extra", "--no-render"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(countLines(r.out, "stage end: "), 2) << r.out;
    EXPECT_NE(r.out.find("stage end: s/stx1.lua clear"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("stage end: s/stx2.lua clear"), std::string::npos) << r.out;
    EXPECT_TRUE(rankingHoldsTheBot(readBytes(dir.file("rank.dat")))) << "the bot registered its name";
}

TEST(WholeGameRun, TheExtraGameFromPowerOnNeedsTheUnlockAndTheBot)
{
    struct Case {
        const char* what;
        std::vector<std::string> args;
        bool unlocked;
        const char* message;
    };
    const Case cases[] = {
        {"locked", {"--bot", "12", "--extra"}, false, "the extra game is still locked"},
        {"no bot to choose it", {"--extra"}, true, "--extra goes with --stage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.linkGameData();
        if (c.unlocked) writeBytes(dir.file("rank.dat"), unlockedRanking());
        std::vector<std::string> args = {"--dir", dir.path().string(), "--no-render", "--frames", "600"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        auto r = runHeadless(args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("stage end: "), std::string::npos);
    }
}

} // namespace
