// A stage script calls the spawning and actor functions with the awkward
// values scripts are known to pass and prints the outcomes with LOG; the
// printed lines must be exactly these.

#include "play/GameState.h"
#include "play/PlayTask.h"
#include "script/ScriptTestSupport.h"
#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {
// Runs one fixture script in two ways and holds both to the same printed text. The first test
// plays it in this process through a PlayTask, with standard output captured, and wants the output
// to be equal to the text. The second runs the headless program and looks for the text as one
// unbroken block, so other lines may come before or after it.
const char* const kPrinted =
    "setVector\t0\t3\t0\t2\n"
    "accel\t2\t0\n"
    "turn 300 from 200\t140\n"
    "turn -300 from -200\t-140\n"
    "setAngle 720\t720\n"
    "aim down\t90.0000000026\t90.000000002572\n"
    "aim left\t180.0000000051\t180.00000000514\n"
    "aim negative\t90\t90\n"
    "dist\t10\t14.142135623731\n"
    "getX text reads actor 0\ttrue\n"
    "getX two\terror\ttoo many arguments\n"
    "getY empty\terror\tspecified actor isn't alive. @ getY\n"
    "getLife out\terror\tspecified actor isn't alive. @ getLife\n"
    "getUptime empty\terror\tspecified actor isn't alive. @ getUptime\n"
    "getMapAltitude corner\t0\n"
    "getMapAltitude text\terror\ttoo many arguments\n"
    "raise on dead\n"
    "addMover six\terror\tinvalid function call @ addMover\n"
    "addMoverTo seven\n"
    "aim none\terror\tinvalid function call @ aim\n"
    "dist text\terror\tinvalid function call @ dist\n"
    "iNearestEnemy is the first of two\ttrue\n"
    "isAlive\ttrue\n"
    "setZ text\terror\tbad argument #1 to `setZ' (bad argument)\n"
    "setZ extra\n"
    "z\t3\n"
    "simple bullet 6\t1\n"
    "effect 4\terror\tinvalid function call @ createEffect\n"
    "bad cell\terror\tindex out of range @ createSimpleBullet\n"
    "empty slot\terror\tinvalid function call @ createEnemy\n";
}

TEST(ApiEdgeCasesScript, PrintedOutcomes)
{
    FatalTrap trap;
    // Copied before the character state is changed below, so that restoring it undoes the change
    // as well as what the script does to gameState.
    const GameState saved = gameState;
    clearActorTable();
    currentActor = nullptr;
    spawnSide = SpawnSide::enemy;
    gameState.characterState[0] = CharWaiting;

    testing::internal::CaptureStdout();
    {
        PlayTask stage(fixturePath("actor_edge_cases.lua").c_str());
        // Slot 0 is filled only when loading the stage left it empty, so a pattern from the script
        // is kept.
        if (!stage.walkPatterns[0]) stage.walkPatterns[0] = std::make_unique<WalkPattern>();
        stage.update();
        stage.update();
    }
    const std::string printed = testing::internal::GetCapturedStdout();
    gameState = saved;
    clearActorTable();
    currentActor = nullptr;

    EXPECT_EQ(printed, kPrinted);
    EXPECT_FALSE(trap.caught) << trap.first.text;
}

// The same script run by the game itself: the lines appear in its output.
TEST(ApiEdgeCasesScript, HeadlessRunPrintsTheSame)
{
    TempDir dir;
    dir.linkGameData();
    // The frame limit ends the run, so the script must have printed all its lines within five
    // frames.
    auto r = runHeadless({"--dir", dir.path().string(), "--stage", fixturePath("actor_edge_cases.lua"), "--frames",
        "5", "--no-render"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(kPrinted), std::string::npos) << r.out;
}
