// The game's own ending, reached by clearing the last stage of a normal
// game in the headless runner: the extra game is unlocked in rank.dat, and
// a broken ending script is the usual fatal report after that.

#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string fixture(const char* name)
{
    return std::string(QTR_FIXTURES_DIR) + "/ending/" + name;
}

constexpr size_t kUnlockByte = 1384;

TEST(EndingRun, ClearingTheLastStageUnlocksTheExtraGame)
{
    TempDir dir;
    dir.linkGameData();
    auto r = runHeadless({"--dir", dir.path().string(), "--stage", fixture("clear_fast.lua"), "--players", "1",
        "--bot", "1", "--frames", "3000", "--no-render"});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_NE(r.out.find("stage over"), std::string::npos) << r.out << r.err;
    const auto rank = readBytes(dir.file("rank.dat"));
    ASSERT_GT(rank.size(), kUnlockByte);
    EXPECT_EQ(rank[kUnlockByte], 1);
    EXPECT_EQ(readBytes(dir.file("qtr.cfg")).at(31), 0);
}

TEST(EndingRun, ABrokenEndingScriptIsFatalAfterTheUnlockIsSaved)
{
    struct Case {
        const char* what;
        const char* source; // null: no s/ed.lua at all
        const char* message;
    };
    const Case cases[] = {
        {"missing", nullptr, "ファイル s/ed.lua が見つかりませんでした"},
        {"broken", "function main(\n", "[string \"s/ed.lua\"]:2:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.linkGameData();
        // s/ with every shipped script but the ending's. The kit's folder is
        // copied: scripts load files from it, and a script opens no file
        // through a link.
        fs::remove(dir.path() / "s");
        fs::create_directory(dir.path() / "s");
        for (const auto& f : fs::directory_iterator(fs::path(QTR_RUN_DIR) / "s")) {
            const fs::path to = dir.path() / "s" / f.path().filename();
            if (f.is_directory()) fs::copy(f.path(), to, fs::copy_options::recursive);
            else if (f.path().filename() != "ed.lua") fs::create_symlink(f.path(), to);
        }
        if (c.source) writeBytes(dir.file("s/ed.lua"), std::vector<uint8_t>(c.source, c.source + std::strlen(c.source)));
        auto r = runHeadless({"--dir", dir.path().string(), "--stage", fixture("clear_fast.lua"), "--players", "1",
            "--bot", "1", "--frames", "3000", "--no-render"});
        EXPECT_NE(r.status, 0);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        const auto rank = readBytes(dir.file("rank.dat"));
        ASSERT_GT(rank.size(), kUnlockByte);
        EXPECT_EQ(rank[kUnlockByte], 1);
    }
}

} // namespace
