// qtr_headless started straight at a stage script.

#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

std::string fixture(const char* name)
{
    return std::string(QTR_FIXTURES_DIR) + "/play/" + name;
}

TEST(HeadlessStage, RunsAStageToItsEnd)
{
    for (const char* players : {"1", "2", "12"}) {
        TempDir dir;
        dir.linkGameData();
        auto r = runHeadless({"--dir", dir.path().string(), "--stage", fixture("runs_to_end.lua"), "--players",
            players, "--frames", "700", "--no-render"});
        EXPECT_EQ(r.status, 0) << players << r.err;
        EXPECT_NE(r.out.find("stage start\t30\n"), std::string::npos) << r.out;
        // 30 frames on the clock, time over in the 31st; the stage then
        // stays up until its end sequence hands over, well before the run's
        // last frame.
        const size_t at = r.out.find("stage vanish after\t");
        ASSERT_NE(at, std::string::npos) << r.out;
        const int steps = std::atoi(r.out.c_str() + at + 19);
        EXPECT_GT(steps, 31) << r.out;
        EXPECT_LT(steps, 699) << "the stage ended by itself";
    }
}

TEST(HeadlessStage, BrokenStagesEndWithTheReportAndFailure)
{
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"syntax_error.lua", "[string \"syntax_error.lua\"]:3: ')' expected"},
        {"step_error.lua", "[string \"step_error.lua\"]:6: the stage broke on step 3"},
        {"nothere.lua", "nothere.lua が見つかりませんでした"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.linkGameData();
        // Linked in under its own name, so the report's chunk name is short.
        if (std::filesystem::exists(fixture(c.script))) dir.linkIn(fixture(c.script), c.script);
        auto r = runHeadless({"--dir", dir.path().string(), "--stage", c.script, "--frames", "20",
            "--no-render"});
        EXPECT_NE(r.status, 0) << c.script;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.script << ": " << r.err;
    }
}

} // namespace
