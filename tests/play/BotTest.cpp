// The built-in bot (play/Bot.cpp), driving a real game headless.

#include "play/Bot.h"
#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Danger the bot must see coming before it arrives, each in a stage that
// logs "tank in" and "tank lost" if the tank is hit:
// - a wall close on the tank's right and a stream of shots falling onto
//   it: moving into the wall looks free but is not, so it steps left;
// - a laser sweeping down over it faster than a tank can run: it must
//   follow the beam's turn and back off past the beam's end in time.
TEST(Bot, SeesDangerComingInTime)
{
    struct Case {
        const char* fixture;
        const char* frames;
    } cases[] = {
        {"bot_wall.lua", "900"},
        {"bot_sweep.lua", "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        TempDir dir;
        dir.linkGameData();
        dir.linkIn(std::string(QTR_FIXTURES_DIR) + "/play/" + c.fixture, c.fixture);
        auto r = runHeadless({"--dir", dir.path().string(), "--stage", c.fixture, "--players", "1", "--bot", "1",
            "--frames", c.frames, "--no-render"});
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("tank in"), std::string::npos) << r.out;
        EXPECT_EQ(r.out.find("tank lost"), std::string::npos) << r.out;
    }
}

// The number logged after `what` ("orb at frame "), or -1.
long loggedFrame(const std::string& out, const std::string& what)
{
    const size_t at = out.find(what);
    return at == std::string::npos ? -1 : std::stol(out.substr(at + what.size()));
}

// What each skill costs the bot, at the ends and in the middle.
TEST(Bot, SkillSetsTheHandicap)
{
    struct Case {
        double skill;
        int reaction, lookAhead, planAhead, holdFrames, cardDelay;
        bool slips;
    } cases[] = {
        {1.0, 0, 28, 60, 1, 0, false},
        {0.5, 12, 21, 23, 4, 20, true},
        {0.0, 24, 14, 14, 7, 40, true},
        {-3.0, 24, 14, 14, 7, 40, true}, // out of range: clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        const Bot::Handicap h = Bot::handicapFor(c.skill);
        EXPECT_EQ(h.reactionFrames, c.reaction);
        EXPECT_EQ(h.lookAhead, c.lookAhead);
        EXPECT_EQ(h.planAhead, c.planAhead);
        EXPECT_EQ(h.holdFrames, c.holdFrames);
        EXPECT_EQ(h.cardDelay, c.cardDelay);
        EXPECT_EQ(h.slipChance > 0, c.slips);
    }
}

// One orb dropped onto a waiting tank: the full-skill bot steps aside
// soon, a half-skill one at least its reaction delay later.
TEST(Bot, ALowerSkillReactsLater)
{
    TempDir dir;
    dir.linkGameData();
    dir.linkIn(std::string(QTR_FIXTURES_DIR) + "/play/bot_react.lua", "bot_react.lua");
    auto reaction = [&](const char* skill) {
        auto r = runHeadless({"--dir", dir.path().string(), "--stage", "bot_react.lua", "--players", "1", "--bot", "1",
            "--bot-skill", skill, "--seed", "3", "--frames", "500", "--no-render"});
        EXPECT_EQ(r.status, 0) << r.err;
        const long orb = loggedFrame(r.out, "orb at frame "), moved = loggedFrame(r.out, "moved at frame ");
        EXPECT_GT(orb, 0) << r.out;
        return moved < 0 ? 1000 : moved - orb;
    };
    const long sharp = reaction("1.0"), half = reaction("0.5");
    EXPECT_LT(sharp, 30);
    EXPECT_GE(half, sharp + 12);
}

} // namespace
