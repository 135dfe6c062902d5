// The stage scripts' kit, s/kit/: tasks that wait and end with their
// machine or their boss's bar, the timetable in frame order, and the small stage the scripts'
// README shows, played to its end.

#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string fixture(const char* name)
{
    return std::string(QTR_FIXTURES_DIR) + "/kit/" + name;
}

TEST(KitStage, TasksWaitAndEndWithTheirMachineOrBar)
{
    TempDir dir;
    dir.linkGameData();
    dir.linkIn(fixture("tasks.lua"), "tasks.lua");
    auto r = runHeadless({"--dir", dir.path().string(), "--stage", "tasks.lua", "--players", "1", "--frames", "300",
        "--no-render"});
    ASSERT_EQ(r.status, 0) << r.err;
    // In the order they must come, each once.
    const char* lines[] = {
        "kit task starts at 0\n",
        "kit stage tasks after one that never waits: 1\n",
        "kit wait outside a task: wait() is only for tasks: start the code with task(fn)\n",
        "kit task of a number: task() needs a function, got number\n",
        "kit after wait(3) at 3\n",
        "kit waitUntil waited 7 at 10\n",
        "kit probe tasks 1\n",
        "kit bar 1 task starts at 12\n", // in the bar's first step
        "kit probe step 5 at 14\n",
        "kit probe gone at 18 tasks 0\n",
        "kit stage tasks, this one included: 1\n",
        "kit timetable 20 at 20\n",
        "kit timetable 20 again at 20\n",
        "kit during 4 frames: 6 at 22\n",
        "kit timetable 30 at 30\n",
        "kit bar 2 task starts at 33\n",
    };
    size_t from = 0;
    for (const char* line : lines) {
        const size_t at = r.out.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing or out of order: " << line << r.out;
        EXPECT_EQ(r.out.find(line, at + 1), std::string::npos) << "twice: " << line;
        from = at;
    }
    EXPECT_EQ(r.out.find("outlived"), std::string::npos) << "a bar's task must end with its bar";
}

// An error inside a task is reported with the task's own frames: the line
// that failed, the helpers that led there and the task's body, then the
// frames that resumed it.
TEST(KitStage, AnErrorInATaskNamesItsLineAndTheTasksCalls)
{
    TempDir dir;
    dir.linkGameData();
    dir.linkIn(fixture("task_error.lua"), "task_error.lua");
    auto r = runHeadless({"--dir", dir.path().string(), "--stage", "task_error.lua", "--players", "1", "--frames",
        "120", "--no-render"});
    EXPECT_NE(r.status, 0);
    const std::string report = r.out + r.err;
    SCOPED_TRACE(report);
    const std::vector<const char*> inOrder = {
        "task_error.lua\"]:6: attempt to index local 'target' (a nil value)\nstack traceback:\n",
        "in function 'aimAt'\n", // the failing frame (its line is in the message)
        "task_error.lua\"]:10: in function 'fireAt'",
        "task_error.lua\"]:19: in function <",
        "in function 'runTasks'",
    };
    const char* missing = missingInOrder(report, inOrder);
    EXPECT_EQ(missing, nullptr) << "missing or out of order: " << missing;
    EXPECT_EQ(report.find("stack traceback:", report.find("stack traceback:") + 1), std::string::npos)
        << "one traceback, not one per coroutine";
}

TEST(KitStage, TheReadmeStagePlaysToItsEnd)
{
    struct Case {
        const char* name;
        std::vector<std::string> players;
        const char* result;
    };
    const std::string idle = std::string(QTR_FIXTURES_DIR) + "/content/idle_tank.txt";
    const Case cases[] = {
        {"two bots", {"--players", "12", "--bot", "12"}, "stage end: small_stage.lua clear"},
        {"idle tank", {"--players", "1", "--input", idle}, "stage end: small_stage.lua defeat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.linkGameData();
        dir.linkIn(fixture("small_stage.lua"), "small_stage.lua");
        std::vector<std::string> args = {"--dir", dir.path().string(), "--stage", "small_stage.lua"};
        args.insert(args.end(), c.players.begin(), c.players.end());
        args.insert(args.end(), {"--frames", "6000", "--no-render"});
        auto r = runHeadless(args);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find(c.result), std::string::npos) << r.out;
    }
}

TEST(KitStage, TheReadmeShowsTheStageAsItIs)
{
    const std::string readme = readText(std::string(QTR_SOURCE_DIR) + "/data/s/README.md");
    const std::string stage = readText(fixture("small_stage.lua"));
    ASSERT_FALSE(stage.empty());
    EXPECT_NE(readme.find("```lua\n" + stage + "```\n"), std::string::npos)
        << "data/s/README.md must show tests/fixtures/kit/small_stage.lua as it is";
}

} // namespace
