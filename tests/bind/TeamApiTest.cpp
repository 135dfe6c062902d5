// The team functions: players' characters, who is in the team, and the
// captives a stage script places.

#include "play/PlayTestSupport.h"
#include "bind/ApiTestSupport.h"
#include "shell/CommonAssets.h"
#include "world/CaptiveActor.h"
#include "world/CharacterWalk.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class TeamApi : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        startStage();
    }
    // Returns the value as text, numbers with ten decimals (3 is "3.0000000000"), or the message
    // with "error: " in front.
    std::string eval(const std::string& expr) { return evalLua(*task->script, expr); }
    std::string exec(const std::string& source) { return execLua(*task->script, source); }
};

TEST_F(TeamApi, PlayerCharacters)
{
    // There are two player slots. The index is cut to an integer, so 1.9 reads slot 1, and a
    // stored -1 is returned as a plain value, not treated as an error.
    gameState.players[0].character = 3;
    gameState.players[1].character = -1;
    EXPECT_EQ(eval("getPlayerCharacter(0)"), "3.0000000000");
    EXPECT_EQ(eval("getPlayerCharacter(1.9)"), "-1.0000000000");
    EXPECT_EQ(eval("getPlayerCharacter(2)"), "error: index out of range @ getPlayerCharacter");
    EXPECT_EQ(eval("getPlayerCharacter(-1)"), "error: index out of range @ getPlayerCharacter");
}

TEST_F(TeamApi, MembersAreThoseNeitherUnavailableNorLost)
{
    // Slot c gets states[c] and must give expected[c]. The last two entries repeat the check with
    // plain numbers, where 0 counts as unavailable and 1 as a member. The eight entries also fill
    // the whole valid index range, 0 to 7.
    const int states[] = {CharUnavailable, CharWaiting, CharInPlay, CharExited, CharLost, CharRescued, 0, 1};
    const char* const expected[] = {"false", "true", "true", "true", "false", "true", "false", "true"};
    for (int c = 0; c < 8; ++c) gameState.characterState[c] = states[c];
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(eval("isMemberInTeam(" + std::to_string(c) + ")"), expected[c]) << "state " << states[c];
    EXPECT_EQ(eval("isMemberInTeam(8)"), "error: index out of range @ isMemberInTeam");
    EXPECT_EQ(eval("isMemberInTeam(-1)"), "error: index out of range @ isMemberInTeam");
}

TEST_F(TeamApi, CaptivesOfUnavailableOrLostCharactersOnly)
{
    for (int c = 0; c < 8; ++c) gameState.characterState[c] = c % 6; // 0..5, 0, 1
    ASSERT_EQ(exec("for c = 0, 7 do createCaptive(c, 100 + c, 200.5) end"), "");
    // Characters 0 and 6 (unavailable) and 4 (lost).
    ASSERT_EQ(task->captives.size(), 3u);
    // Captives are listed in the order they were created, which here is the order of the character
    // index.
    const int expectedCharacters[] = {0, 4, 6};
    for (size_t i = 0; i < 3; ++i) {
        // The list holds a base type. The assertion below stops the test before a failed cast is
        // dereferenced.
        auto* captive = dynamic_cast<CaptiveActor*>(task->captives[i].get());
        ASSERT_TRUE(captive);
        EXPECT_EQ(captive->characterIndex, expectedCharacters[i]);
        EXPECT_EQ(captive->x, 100.0 + expectedCharacters[i]);
        // The position keeps its fraction, unlike the exit marker's.
        EXPECT_EQ(captive->y, 200.5);
        EXPECT_FALSE(captive->fromLostTank);
        // Points into the shared characterWalk table, at the entry for this character.
        EXPECT_EQ(captive->walkPattern, &characterWalk[expectedCharacters[i]]);
        EXPECT_EQ(captive->state, CaptiveActor::Waiting);
    }
    EXPECT_TRUE(task->spawnQueue.empty()) << "captives join at once, not through the queue";
}

TEST_F(TeamApi, NoCaptivesInExpertModeAndBadCharactersAreErrors)
{
    // A lost character would normally get a captive, so only expert mode can be what prevents it
    // here.
    gameState.characterState[5] = CharLost;
    gameState.expert = 1;
    ASSERT_EQ(exec("createCaptive(5, 10, 10)"), "");
    EXPECT_TRUE(task->captives.empty());
    gameState.expert = 0;

    // 2^31 does not fit a signed 32-bit int and must be refused, not wrapped into a valid slot. A
    // missing coordinate is an error, but NaN and infinity are accepted as coordinates.
    const char* const cases[][2] = {
        {"createCaptive(8, 10, 10)", "error: index out of range @ createCaptive"},
        {"createCaptive(-1, 10, 10)", "error: index out of range @ createCaptive"},
        {"createCaptive(2^31, 10, 10)", "error: index out of range @ createCaptive"},
        {"createCaptive(5, 10)", "error: bad argument #3 to `createCaptive' (bad argument)"},
        {"createCaptive(5, 0/0, 1/0)", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(exec(c[0]), c[1]) << c[0];
    // Only the last case adds a captive; the failed calls must leave none behind.
    EXPECT_EQ(task->captives.size(), 1u);

    // Outside a stage there is no list to put it in.
    PlayTask* saved = playTask;
    // The script still runs, because exec() uses the fixture's task and not this global.
    playTask = nullptr;
    EXPECT_EQ(exec("createCaptive(5, 10, 10)"), "");
    // The index is checked before the stage is looked for, so a bad character is an error even
    // here.
    EXPECT_EQ(exec("createCaptive(9, 10, 10)"), "error: index out of range @ createCaptive");
    // Put back so that the fixture's teardown finds the global as it was set up.
    playTask = saved;
    EXPECT_EQ(task->captives.size(), 1u);
}

} // namespace
