// qtr_headless --stage --watch: a modder edits the stage while it runs; a
// broken file shows its error and the program waits for the fix.

#include "support/HeadlessProcess.h"
#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Runs the headless game as a child process on a stage script in a temporary folder, changes that
// script while the game polls it, and follows the outcome through the printed output. Each broken
// version must bring a report and a waiting line, and the good version written after it must
// restart the stage and log its own marker. The test edits the file only once the expected line
// has appeared, which keeps the two processes in step. A last test checks that --watch without a
// stage is refused.
void writeStage(const std::string& path, const std::string& body)
{
    // Through a new file and a rename, as editors save.
    const std::string temp = path + ".new";
    {
        // The inner block closes the stream, so the whole body is written out before the rename
        // puts it in place.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << body;
    }
    std::filesystem::rename(temp, path);
}

std::string goodStage(const char* marker)
{
    return std::string("function stage_OnStart() setGlobalTimer(600) LOG('") + marker +
           "') end\n"
           "function stage_OnStep() end\n"
           "function stage_OnVanish() end\n";
}

TEST(HeadlessStageWatch, ErrorsWaitForTheFixAndChangesRestartTheStage)
{
    TempDir dir;
    dir.linkGameData();
    std::filesystem::create_directory(dir.path() / "mod");
    const std::string stage = dir.file("mod/stage.lua");
    writeStage(stage, goodStage("stage up 1"));
    HeadlessProcess game({"--dir", dir.path().string(), "--stage", "mod/stage.lua", "--watch", "--watch-poll", "5",
        "--no-render"});
    ASSERT_TRUE(game.waitFor("watching mod\n", 120)) << game.output();
    ASSERT_TRUE(game.waitFor("stage up 1", 120)) << game.output();

    struct Broken {
        const char* name;
        // Null means that the file is removed instead of rewritten.
        const char* body;
        std::vector<const char*> shows; // in the printed report
    } broken[] = {
        {"syntax error", "function stage_OnStart()\n  LOG('x'\nend\n", {"mod/stage.lua\"]:3:", "')' expected"}},
        {"error in an event",
            "function helper() error('the stage broke') end\n"
            "function stage_OnStart() helper() end\n"
            "function stage_OnStep() end\nfunction stage_OnVanish() end\n",
            {"mod/stage.lua\"]:1: the stage broke", "stack traceback:", "mod/stage.lua\"]:2: in function"}},
        {"a missing file", nullptr, {"mod/stage.lua が見つかりませんでした"}},
    };
    int round = 2;
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.name);
        if (b.body) writeStage(stage, b.body);
        else std::filesystem::remove(stage);
        ASSERT_TRUE(game.waitFor("script error:\n", 60)) << game.output();
        ASSERT_TRUE(game.waitFor("waiting for the file to change\n", 30)) << game.output();
        for (const char* text : b.shows) EXPECT_NE(game.output().find(text), std::string::npos) << text;
        // The number goes from 2 to 4, so a marker logged by an earlier version cannot pass for
        // this restart.
        const std::string marker = "stage up " + std::to_string(round++);
        writeStage(stage, goodStage(marker.c_str()));
        ASSERT_TRUE(game.waitFor("stage restarted: mod/stage.lua\n", 60)) << game.output();
        ASSERT_TRUE(game.waitFor(marker, 60)) << game.output();
    }
    EXPECT_EQ(game.stop(), 0) << game.output();
}

TEST(HeadlessStageWatch, WatchNeedsAStage)
{
    const HeadlessResult r = runHeadless({"--watch"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--watch goes with --stage"), std::string::npos) << r.err;
}

} // namespace
