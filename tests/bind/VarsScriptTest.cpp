// The stage and world functions' edge cases as a stage script sees them:
// qtr_headless runs a fixture stage that prints every outcome with LOG.

#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string fixture(const char* name)
{
    return std::string(QTR_FIXTURES_DIR) + "/world_api/" + name;
}

// The run directory sees the game's data (the character scripts start-up
// loads).
TEST(VarsScript, WorldFunctionEdgeCases)
{
    TempDir dir;
    dir.linkGameData();
    auto r = runHeadless({"--dir", dir.path().string(), "--stage", fixture("edge_cases.lua"), "--frames", "20",
        "--no-render"});
    EXPECT_EQ(r.status, 0) << r.err;
    const char* const expected[] = {
        "global after true\t1\n",
        "global after string\t1\n",
        "getGlobalVar 32\terror\tindex out of range @ getGlobalVar\n",
        "receivev empty\t0\n",
        "receivev after sendv\t0\n",
        "getv no actor\terror\tspecified actor isn't alive. @ getv\n",
        "getv 72\terror\tindex out of range @ getv\n",
        "missing graphic\t-1\n",
        "cut of missing\t-1\n",
        "playSound 256\terror\tindex out of range @ playSound\n",
        "createCaptive 8\terror\tindex out of range @ createCaptive\n",
        "player 1 character\t-1\n",
        "getPlayerCharacter 2\terror\tindex out of range @ getPlayerCharacter\n",
        "member 0\ttrue\tmember 4\tfalse\n",
        "loadWalkPattern 64\terror\tindex out of range @ loadWalkPattern\n",
        "bullet appear\t12\n",
        "bullet getv 70\t12\n",
    };
    size_t from = 0;
    for (const char* line : expected) {
        const size_t at = r.out.find(line, from);
        EXPECT_NE(at, std::string::npos) << "missing or out of order: " << line << "in:\n"
                                         << r.out;
        if (at != std::string::npos) from = at;
    }
    // Time ran out with nobody out: the defeat form.
    EXPECT_NE(r.out.find("stage result: defeat\n"), std::string::npos) << r.out;
}

} // namespace
