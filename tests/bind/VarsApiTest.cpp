// Script variables: an actor's own 72, another actor's through its id, and
// the game's 32 that outlive the stage.

#include "bind/FunctionSets.h"
#include "play/PlayTestSupport.h"
#include "bind/ApiTestSupport.h"
#include "world/ActorTable.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Two actors are placed in the stage's enemy list and self becomes currentActor. getv and setv
// work on currentActor, while receivev and sendv take the id of the actor they address, so the
// tests can tell the two pairs apart.
class VarsApi : public PlayTest {
protected:
    void SetUp() override
    {
        // The order matters: the base set-up and startStage() come before any use of task, because
        // the actors are added to task->enemies and the Lua helpers run in task->script.
        PlayTest::SetUp();
        startStage();
        self = &add<Actor>(task->enemies, 100.0, 100.0, 0.0, 0.0, 0);
        other = &add<Actor>(task->enemies, 50.0, 50.0, 0.0, 0.0, 0);
        currentActor = self;
    }
    std::string eval(const std::string& expr) { return evalLua(*task->script, expr); }
    std::string exec(const std::string& source) { return execLua(*task->script, source); }

    Actor* self = nullptr;
    Actor* other = nullptr;
};

TEST_F(VarsApi, OwnAndOtherActorsVariables)
{
    // Indices lose their fraction: 71.9 lands in slot 71, the last one. The sum read back below is
    // 1.5 + (-2) = -0.5.
    ASSERT_EQ(exec("setv(0, 1.5) setv(71.9, -2)"), "");
    EXPECT_EQ(self->vars[0], 1.5);
    EXPECT_EQ(self->vars[71], -2.0);
    EXPECT_EQ(eval("getv(0) + getv(71)"), "-0.5000000000");
    EXPECT_EQ(eval("getv(5)"), "0.0000000000") << "zero at construction";

    const std::string id = std::to_string(other->id);
    ASSERT_EQ(exec("sendv(" + id + ", 64, 7.25)"), "");
    EXPECT_EQ(other->vars[64], 7.25);
    EXPECT_EQ(eval("receivev(" + id + ", 64)"), "7.2500000000");
    // The same index in the calling actor is still zero, so sendv wrote to the addressed actor
    // alone.
    EXPECT_EQ(self->vars[64], 0.0);
}

TEST_F(VarsApi, EmptySlotsReadZeroAndTakeNoWrite)
{
    const int freeId = other->id + 1000;
    ASSERT_EQ(actorAt(freeId), nullptr);
    // An unused id, a negative one, one far above those in use and one too big for an int all
    // behave alike: reads give zero and writes vanish without an error.
    for (const std::string& id : {std::to_string(freeId), std::string("-1"), std::string("65536"), std::string("1e308")}) {
        EXPECT_EQ(eval("receivev(" + id + ", 3)"), "0.0000000000") << id;
        EXPECT_EQ(exec("sendv(" + id + ", 3, 9)"), "") << id;
    }
    EXPECT_EQ(eval("receivev(" + std::to_string(freeId) + ", 72)"), "error: index out of range @ receivev")
        << "the index is checked even for an empty slot";
}

TEST_F(VarsApi, BadIndicesAndNoActorAreErrors)
{
    const std::string id = std::to_string(other->id);
    // 0/0 is NaN, which fails both "less than" and "greater than" tests, so it needs its own case
    // among the bad indices. A wrong argument type or a missing argument gives a different message
    // from a wrong index.
    const std::string cases[][2] = {
        {"getv(72)", "error: index out of range @ getv"},
        {"getv(-1)", "error: index out of range @ getv"},
        {"getv(0/0)", "error: index out of range @ getv"},
        {"setv(72, 1)", "error: index out of range @ setv"},
        {"receivev(" + id + ", -1)", "error: index out of range @ receivev"},
        {"sendv(" + id + ", 1e9, 1)", "error: index out of range @ sendv"},
        {"getGlobalVar(32)", "error: index out of range @ getGlobalVar"},
        {"setGlobalVar(-1, 5)", "error: index out of range @ setGlobalVar"},
        {"setv(1)", "error: bad argument #2 to `setv' (bad argument)"},
        {"getv('1')", "error: bad argument #1 to `getv' (bad argument)"},
    };
    for (const auto& c : cases) EXPECT_EQ(exec(c[0]), c[1]) << c[0];
    // Index 0 is valid, so the error can come only from there being no current actor.
    currentActor = nullptr;
    EXPECT_EQ(exec("getv(0)"), "error: specified actor isn't alive. @ getv");
    EXPECT_EQ(exec("setv(0, 1)"), "error: specified actor isn't alive. @ setv");
}

TEST_F(VarsApi, ABulletsAppearPhaseIsInItsVariables)
{
    const std::string made = eval("createSimpleBullet(0, 90, 1, 12)");
    // This must pass before std::stoi, which throws on text that does not start with a number. On
    // success the text is the new bullet's id, and std::stoi stops at the decimal point.
    ASSERT_EQ(made.find("error"), std::string::npos) << made;
    Actor* bullet = actorAt(std::stoi(made));
    ASSERT_TRUE(bullet);
    // The fourth argument, 12, is found in slot 70. It is read by id first and then as the
    // bullet's own variable, and a script can overwrite it.
    EXPECT_EQ(eval("receivev(" + std::to_string(bullet->id) + ", 70)"), "12.0000000000");
    currentActor = bullet;
    EXPECT_EQ(eval("getv(70)"), "12.0000000000");
    ASSERT_EQ(exec("setv(70, 3)"), "");
    EXPECT_EQ(bullet->vars[70], 3.0);
}

TEST_F(VarsApi, GlobalVariables)
{
    struct Case {
        const char* call;
        int stored;
    };
    // The cases run in order on slot 3, so a call that is ignored must leave the value of the case
    // before it. Fractions are cut towards zero (7.9 gives 7, -7.9 gives -7), and 1e308, which no
    // int can hold, gives the lowest int.
    const Case cases[] = {
        {"setGlobalVar(3, true)", 1},
        {"setGlobalVar(3, 'x')", 1}, // not a number or boolean: no change
        {"setGlobalVar(3, false)", 0},
        {"setGlobalVar(3, 7.9)", 7},
        {"setGlobalVar(3, -7.9)", -7},
        {"setGlobalVar(3)", -7},
        {"setGlobalVar(3, 1, 2)", -7}, // exactly two arguments
        {"setGlobalVar('3', 4)", -7},  // the index must be a number
        {"setGlobalVar(3.6, 1e308)", -2147483647 - 1},
        {"setGlobalVar(99, 'x')", -2147483647 - 1}, // ignored before the index is looked at
    };
    for (const Case& c : cases) {
        ASSERT_EQ(exec(c.call), "") << c.call;
        EXPECT_EQ(gameState.scriptVars[3], c.stored) << c.call;
        EXPECT_EQ(eval("getGlobalVar(3)"), std::to_string(c.stored) + ".0000000000") << c.call;
    }
}

TEST_F(VarsApi, GlobalVariablesOutliveTheStageIntoTheEnding)
{
    ASSERT_EQ(exec("setGlobalVar(31, true)"), "");
    // Dropping the task ends the stage and its script. The new host is made with another function
    // set, so slot 31 can reach it only through gameState.
    task.reset();
    ScriptHost* ending = createScriptHost(TalkApi);
    EXPECT_EQ(evalLua(*ending, "getGlobalVar(31)"), "1.0000000000");
    EXPECT_EQ(execLua(*ending, "setGlobalVar(0, 5)"), "");
    EXPECT_EQ(gameState.scriptVars[0], 5);
    // The host is held by a plain pointer, so the test must destroy it itself.
    destroyScriptHost(ending);
}

} // namespace
