// The built-in bot (play/Bot.cpp), driving a real game headless.

#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A wall close on the tank's right and a stream of shots falling onto it:
// the bot must not count on moving into the wall and step left instead.
TEST(Bot, DodgesAlongAWallInsteadOfIntoIt)
{
    TempDir dir;
    dir.linkGameData();
    dir.linkIn(std::string(QTR_FIXTURES_DIR) + "/play/bot_wall.lua", "bot_wall.lua");
    auto r = runHeadless({"--dir", dir.path().string(), "--stage", "bot_wall.lua", "--players", "1", "--bot", "1",
        "--frames", "900", "--no-render"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("tank in"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("tank lost"), std::string::npos) << r.out;
}

} // namespace
