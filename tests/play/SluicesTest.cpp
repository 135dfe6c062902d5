// Round 2's shared script, s/sluices.lua: a counted machine that leaves
// the field (drifts off it, or shuts down) lowers the enemy count like a
// destroyed one, so the last machine gone clears the stage even when
// nobody shot it; a machine that stays keeps the stage going, and with
// nobody playing the stage runs out of time and is lost.

#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

std::string fixture(const char* name)
{
    return std::string(QTR_FIXTURES_DIR) + "/sluices/" + name;
}

TEST(Sluices, MachinesThatLeaveStopCounting)
{
    struct Case {
        const char* script;
        const char* result;
    };
    const Case cases[] = {
        {"leaving.lua", "stage result: clear"},
        {"staying.lua", "stage result: defeat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TempDir dir;
        dir.linkGameData();
        dir.linkIn(fixture(c.script), c.script);
        // Nobody joins: only the machines can end the stage before its time.
        auto r = runHeadless({"--dir", dir.path().string(), "--stage", c.script, "--frames", "1500", "--no-render"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE((r.out + r.err).find(c.result), std::string::npos) << r.out << r.err;
    }
}

} // namespace
