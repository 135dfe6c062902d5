// The stage result in the real game: qtr_headless plays a fixture stage
// that is won in its first frame and prints what the result screen shows.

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
// loads, and the generated files when they are built).
TEST(StageResultRun, ClearedStagePaysAndHandsOver)
{
    // NORMAL difficulty: characters 0 to 3 wait, never sent in. The first
    // clear of the run; 3599 frames were left when the enemy died.
    struct Case {
        const char* players;
        const char* line;
    };
    const Case cases[] = {
        {"1", "stage result: clear players 1 time 5900 gained 10000 stayfriends 40000 bonus 55900 0 share 0.0 0.0 "
              "winner -1 score 55900 0\n"},
        {"2", "stage result: clear players 1 time 5900 gained 10000 stayfriends 40000 bonus 0 55900 share 0.0 0.0 "
              "winner -1 score 0 55900\n"},
        // Nobody shot anything: a draw that pays nothing at all.
        {"12", "stage result: clear players 2 time 5900 gained 10000 stayfriends 40000 bonus 0 0 share 0.0 0.0 "
               "winner 2 score 0 0\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.linkGameData();
        auto r = runHeadless({"--dir", dir.path().string(), "--stage", fixture("cleared_stage.lua"), "--players",
            c.players, "--frames", "700", "--no-render"});
        EXPECT_EQ(r.status, 0) << c.players << r.err;
        EXPECT_NE(r.out.find(c.line), std::string::npos) << c.players << ": " << r.out;
        EXPECT_NE(r.out.find("foe gone\t2\n"), std::string::npos) << r.out;
        // Won in frame 1, the result from frame 2 for its 600 frames; the
        // stage then hands over at its next update.
        EXPECT_NE(r.out.find("stage vanish after\t602\n"), std::string::npos) << c.players << ": " << r.out;
    }
}

} // namespace
