// The shipped ending script, s/ed.lua: its conversation runs to its last
// line, whoever of the eight was rescued on the way, and lasts two to four
// minutes; it shows its pictures and speaks in every crew member's voice
// that is along.

#include "frontend/EndingTask.h"
#include "play/GameState.h"
#include "play/TalkEvent.h"
#include "script/ScriptTestSupport.h"
#include "shell/Ranking.h"
#include "shell/Settings.h"
#include "support/TempDir.h"
#include "world/TextSprite.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TEST(EndingScript, TheConversationRunsToItsEndForEveryCrew)
{
    struct Case {
        const char* what;
        int states[8];
    };
    const Case cases[] = {
        {"all eight along", {1, 1, 1, 1, 1, 1, 1, 1}},
        {"none of the four rescued", {1, 1, 1, 1, 0, 0, 0, 0}},
        {"two rescued, one of the first four lost", {1, 0, 1, 1, 1, 0, 1, 0}},
    };
    FatalTrap trap;
    TempDir dir;
    const std::string script = std::string(QTR_SOURCE_DIR) + "/data/s/ed.lua";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings = Settings{};
        gameState = GameState{};
        createDefaultRankings();
        std::copy(std::begin(c.states), std::end(c.states), gameState.characterState);
        EndingTask ending(script.c_str());
        std::string last = "(nothing said)";
        std::set<uint32_t> voices;
        int frames = 0;
        // No fader here: the conversation starts in the first frame.
        for (; frames < 20000 && (frames == 0 || ending.talk); ++frames) {
            ending.update();
            if (ending.talk && ending.talk->textLine1->text) {
                last = *ending.talk->textLine1->text;
                voices.insert(ending.talk->textLine1->color);
            }
        }
        EXPECT_EQ(last, "") << "the last line clears the box: the conversation did not stop on an error";
        EXPECT_GE(frames, 2 * 60 * 60);
        EXPECT_LE(frames, 4 * 60 * 60);
        EXPECT_NE(ending.picture, 0) << "a picture is shown";
        EXPECT_GE(voices.size(), 6u) << "the crew, the narrator and the clock speak";
    }
}

} // namespace
