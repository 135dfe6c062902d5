// Shipped stages whose counted machines leave the field instead of being
// destroyed: the count must still reach the clear. Each fixture plays a
// stage with only a few machines of one kind (tests/fixtures/content); no
// tank ever enters, so nothing shoots them and the stage can only end by
// its count or by its time.

#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

std::string endLine(const HeadlessResult& r)
{
    const size_t at = r.out.find("stage end: ");
    if (at == std::string::npos) return "";
    return r.out.substr(at, r.out.find('\n', at) - at);
}

TEST(MachinesLeaving, TheLastOneToLeaveClearsTheStage)
{
    struct Case {
        const char* fixture;
        long before; // the frame by which they have all gone
    };
    const Case cases[] = {
        // Two scouts come at 4 s and swing off within a few seconds.
        {"st11_scouts_fly_off.lua", 1200},
        // Three moths come at 12 s and glide across in about ten.
        {"st12_moths_fly_off.lua", 1800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TempDir dir;
        dir.linkGameData();
        // A copy, not a link: scripts follow no link but the game's own
        // data folders.
        std::filesystem::copy(std::string(QTR_FIXTURES_DIR) + "/content", dir.path() / "fx");
        auto r = runHeadless({"--dir", dir.path().string(), "--stage", std::string("fx/") + c.fixture, "--players",
            "1", "--frames", "2400", "--no-render"});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string line = endLine(r);
        const std::string cleared = std::string("stage end: fx/") + c.fixture + " clear frames ";
        ASSERT_EQ(line.rfind(cleared, 0), 0u) << line << "\n"
                                              << r.out << r.err;
        EXPECT_LT(std::stol(line.substr(cleared.size())), c.before) << line;
        EXPECT_NE(line.find(" enemies 0 "), std::string::npos) << line;
    }
}

} // namespace
