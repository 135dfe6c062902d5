// The fixed-signature check, the overloaded forms' matching and errors,
// and dbgprint.

#include "bind/FunctionSets.h"
#include "script/BindingHelpers.h"
#include "script/FunctionSetCheck.h"
#include "script/ScriptTestSupport.h"
#include "world/Actor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>

// Runs short Lua calls against a script host and checks the error text, the actor's state or the
// Lua globals they leave behind. The fixture adds one actor to the host of its base class and
// makes it current, so that calls such as setZ have a target the tests can read back. The tests
// outside the fixture build their own hosts from function sets, some of them tiny ones defined
// here, to check which functions a set installs and which table wins.
class BindingTest : public ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        self = std::make_unique<Actor>(12.5, 0, 0);
        // A borrowed pointer: self keeps the ownership and must stay alive while scripts run.
        currentActor = self.get();
    }
    std::unique_ptr<Actor> self;
};

TEST_F(BindingTest, FixedSignatureArgumentErrors)
{
    // The first argument that does not fit is the one reported: testFlags('1', nil) names #1
    // though #2 is wrong too, and testFlags(1, true) names the absent #3. The function's name
    // comes from its binding, so calling setZ through the local f still reports setZ.
    struct Case {
        const char* call;
        const char* error;
    } cases[] = {
        {"setZ('3')", "bad argument #1 to `setZ' (bad argument)"},
        {"setZ()", "bad argument #1 to `setZ' (bad argument)"},
        {"setZ(nil)", "bad argument #1 to `setZ' (bad argument)"},
        {"setZ(true)", "bad argument #1 to `setZ' (bad argument)"},
        {"testFlags(1, 1, 1)", "bad argument #2 to `testFlags' (bad argument)"},
        {"testFlags(1, true)", "bad argument #3 to `testFlags' (bad argument)"},
        {"testFlags('1', nil)", "bad argument #1 to `testFlags' (bad argument)"},
        {"testIsTrue(1)", "bad argument #1 to `testIsTrue' (bad argument)"},
        {"local f = setZ; f({})", "bad argument #1 to `setZ' (bad argument)"},
    };
    for (const Case& c : cases) EXPECT_EQ(runLua(*host, c.call), c.error) << c.call;
}

TEST_F(BindingTest, FixedSignatureValuesAndResults)
{
    run("setZ(3, 4)");
    EXPECT_EQ(self->z, 3.0) << "extra arguments are ignored";
    // testFlags returns its first argument times 100, plus 10 for true, plus the third: -2.9
    // becomes -2, giving -189.5. select('#') counts results, so n tells "no result" from a nil.
    run("r = testFlags(-2.9, true, 0.5) t = testIsTrue(false) n = select('#', setZ(1))");
    EXPECT_EQ(luaNumber(*host, "r"), -2 * 100 + 10 + 0.5) << "integers truncate toward zero";
    run("assert(t == false) assert(n == 0)");
    run("r = testFlags(1e300, false, 0)");
    EXPECT_EQ(luaNumber(*host, "r"), -2147483648.0 * 100) << "huge integers convert without UB";
    run("setZ(1/0)");
    EXPECT_EQ(self->z, HUGE_VAL);
}

TEST_F(BindingTest, SelfFunctionsWithoutCurrentActorAreScriptErrors)
{
    currentActor = nullptr;
    EXPECT_EQ(runLua(*host, "setZ(1)"), "specified actor isn't alive. @ setZ");
    EXPECT_EQ(runLua(*host, "setZ('x')"), "bad argument #1 to `setZ' (bad argument)") << "the argument check comes first";
}

TEST_F(BindingTest, OverloadedListsAreTriedInOrder)
{
    struct Case {
        const char* call;
        double which;
    } cases[] = {
        {"testLists(1, 2, 3, 4)", 0},
        {"testLists(1, 2, 3, 4, 5)", 1},
        {"testLists(1, 2, 3, 4, 's')", 2},
        {"testLists(1, 2, 3, 4, 5, 6)", 3},
    };
    for (const Case& c : cases) {
        run((std::string("which = ") + c.call).c_str());
        EXPECT_EQ(luaNumber(*host, "which"), c.which) << c.call;
    }
    // The explicit nil counts as a fifth argument, so that call does not fall back to the
    // four-number list, and '4' is not converted to a number.
    const char* invalid[] = {"testLists()", "testLists(1, 2, 3)", "testLists(1, 2, 3, '4')",
        "testLists(1, 2, 3, 4, nil)", "testLists(1, 2, 3, 4, 5, 6, 7)"};
    for (const char* call : invalid) EXPECT_EQ(runLua(*host, call), "invalid function call @ testLists") << call;
}

TEST_F(BindingTest, ActorArgumentsAreLookedUpSafely)
{
    const std::string id = std::to_string(self->id);
    run(("a = testGetX(" + id + ") b = testGetX('" + id + "') c = testGetX() d = testGetX({})").c_str());
    EXPECT_EQ(luaNumber(*host, "a"), 12.5);
    EXPECT_EQ(luaNumber(*host, "b"), 12.5) << "a numeric string converts";
    EXPECT_EQ(luaNumber(*host, "c"), 12.5);
    EXPECT_EQ(luaNumber(*host, "d"), 12.5) << "anything else reads actor 0";
    // 65536 has only zeros in its low 16 bits, so a lookup that cut the id short would find the
    // living actor 0. 1e300 and 0/0 (NaN) have no integer id at all.
    const char* dead[] = {"testGetX(-1)", "testGetX(65536)", "testGetX(1e300)", "testGetX(0/0)", "testGetX(99)"};
    for (const char* call : dead)
        EXPECT_EQ(runLua(*host, call), "specified actor isn't alive. @ testGetX") << call;
    EXPECT_EQ(runLua(*host, "testGetX(1, 2)"), "too many arguments");
}

TEST_F(BindingTest, DbgprintTakesOneString)
{
    EXPECT_EQ(runLua(*host, "dbgprint('hello') dbgprint(42) dbgprint('a', 'ignored')"), "");
    const char* bad[] = {"dbgprint()", "dbgprint(nil)", "dbgprint({})", "dbgprint(true)"};
    for (const char* call : bad) EXPECT_EQ(runLua(*host, call), "invalid function call @ dbgprint") << call;
}

TEST(FunctionSets, StageAndTalkBothHaveDbgprint)
{
    for (const FunctionSet* set : {&StageApi, &TalkApi}) {
        ScriptHost* host = createScriptHost(*set);
        EXPECT_EQ(runLua(*host, "assert(type(dbgprint) == 'function')"), "");
        destroyScriptHost(host);
    }
    ScriptHost* ending = createScriptHost(TalkApi);
    EXPECT_EQ(runLua(*ending, "assert(createEnemy == nil and startTalkEvent == nil and showCaption == nil)"), "");
    destroyScriptHost(ending);
}

namespace {
// The result shows which table a name was bound from: 1 for the full one, 2 for the variant.
int returnsOne(lua_State* L)
{
    lua_pushnumber(L, 1);
    return 1;
}
int returnsTwo(lua_State* L)
{
    lua_pushnumber(L, 2);
    return 1;
}
const Binding fullEntries[] = {overloadedBinding("a", returnsOne), overloadedBinding("b", returnsOne)};
const Binding variantEntries[] = {overloadedBinding("a", returnsTwo)};
const BindingTable fullTable{fullEntries};
const BindingTable variantTable{variantEntries};
const BindingTable* const fullTables[] = {&fullTable};
const BindingTable* const variantTables[] = {&variantTable};
const char* const pickA[] = {"a"};
// Missing names stand between existing ones, so the check must go on past the first gap and report
// them in list order; "b" is found through fullSet.
const char* const pickMissing[] = {"a", "missing", "b", "gone"};
const FunctionSet fullSet{fullTables, {}};
// "a" exists in both places and its own table wins; "b" exists in fullSet but is not picked, so
// scripts see nil.
const FunctionSet reducedSet{variantTables, pickA, &fullSet};
const FunctionSet brokenSet{variantTables, pickMissing, &fullSet};
} // namespace

TEST(FunctionSets, AReducedSetPicksNamesAndItsOwnVariantsWin)
{
    ScriptHost* full = createScriptHost(fullSet);
    EXPECT_EQ(runLua(*full, "assert(a() == 1 and b() == 1)"), "");
    destroyScriptHost(full);
    ScriptHost* reduced = createScriptHost(reducedSet);
    EXPECT_EQ(runLua(*reduced, "assert(a() == 2 and b == nil)"), "");
    destroyScriptHost(reduced);
}

TEST(FunctionSets, ASetThatNamesAMissingFunctionIsFatal)
{
    EXPECT_EQ(missingFunctions(brokenSet), (std::vector<std::string>{"missing", "gone"}));
    FatalTrap trap;
    EXPECT_THROW(createScriptHost(brokenSet), FatalEnd);
    EXPECT_EQ(trap.first.text, "the function set names functions that do not exist: missing gone");
}
