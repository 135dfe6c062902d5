/*
 * Builds the script hosts the tests run on and gives them short ways to run Lua source and read
 * globals back. The entries of testEntries go into testTable, testSet lists that table beside
 * bindDebugTable, and createTestHost hands the set to createScriptHost. The three Lua helpers work
 * directly on the host's own lua_State and leave its stack at the height they found it, so a test
 * can mix them in any order.
 */
#include "script/ScriptTestSupport.h"

#include "bind/BindingTables.h"
#include "bind/FunctionSets.h"
#include "script/BindingHelpers.h"
#include "script/ScriptEvents.h"
#include "world/Actor.h"

#include <vector>

namespace {
// Test-only engine functions, registered with the same mechanism as the
// real ones: a fixed-signature setZ, an overloaded argument-list probe, and
// a few hooks into the actor being served.
const Binding testEntries[] = {
    fixedBinding("setZ", "n", BindingResult::None, [](FixedCall& c) { requireSelf(c).z = c.number(0); }),
    fixedBinding("testFlags", "ibn", BindingResult::Number,
        [](FixedCall& c) { c.returnNumber(c.integer(0) * 100.0 + (c.boolean(1) ? 10 : 0) + c.number(2)); }),
    fixedBinding("testIsTrue", "b", BindingResult::Boolean, [](FixedCall& c) { c.returnBoolean(c.boolean(0)); }),
    fixedBinding("iSelf", "", BindingResult::Number, [](FixedCall& c) { c.returnNumber(requireSelf(c).id); }),
    fixedBinding("release", "", BindingResult::None, [](FixedCall& c) { requireSelf(c).releaseRequested = true; }),
    fixedBinding("vanish", "", BindingResult::None, [](FixedCall& c) { requireSelf(c).vanishing = true; }),
    fixedBinding("testSide", "", BindingResult::Number, [](FixedCall& c) { c.returnNumber(spawnSide == SpawnSide::player ? 1 : 0); }),
    fixedBinding("testDetach", "", BindingResult::None, [](FixedCall& c) { detachScript(requireSelf(c)); }),
    overloadedBinding("testAttach",
        [](lua_State* L) {
            if (!argsStartWith(L, "s")) raiseInvalidCall(L, "testAttach");
            attachScript(requireSelf(L, "testAttach"), stringArgument(L, 1));
            return 0;
        }),
    overloadedBinding("testLists",
        [](lua_State* L) {
            // The lists differ only in length or in the fifth letter. The index goes back to the
            // script, so five numbers give 1 and four numbers with a string give 2.
            const int which = matchArgumentLists(L, {"nnnn", "nnnnn", "nnnns", "nnnnnn"});
            if (which < 0) raiseInvalidCall(L, "testLists");
            lua_pushnumber(L, which);
            return 1;
        }),
    overloadedBinding("testGetX",
        [](lua_State* L) {
            if (lua_gettop(L) > 1) raiseTooManyArguments(L);
            // With no argument the actor being served is read, otherwise the one passed in. A null
            // from actorArgument has to be stopped before a->x is read.
            Actor* a = lua_gettop(L) == 0 ? &requireSelf(L, "testGetX") : actorArgument(L, 1);
            if (!a) raiseNotAlive(L, bindingName(L));
            lua_pushnumber(L, a->x);
            return 1;
        }),
};
const BindingTable testTable{testEntries};

const BindingTable* const testTables[] = {&bindDebugTable, &testTable};
const FunctionSet testSet{testTables, {}};
} // namespace

std::string fixturePath(const char* name)
{
    return std::string(QTR_FIXTURES_DIR) + "/script/" + name;
}

// The caller has to give the host back through destroyScriptHost, as ScriptTest does in TearDown.
ScriptHost* createTestHost()
{
    return createScriptHost(testSet);
}

std::string runLua(ScriptHost& host, const char* source)
{
    lua_State* L = host.state();
    const int top = lua_gettop(L);
    std::string error;
    // The chunk is run only if it compiled. Either failure leaves its message on top of the stack,
    // and it is copied before lua_settop drops it.
    if (luaL_loadstring(L, source) != 0 || lua_pcall(L, 0, 0, 0) != 0) error = lua_tostring(L, -1);
    lua_settop(L, top);
    return error;
}

double luaNumber(ScriptHost& host, const char* global)
{
    lua_State* L = host.state();
    lua_getglobal(L, global);
    const double v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return v;
}

std::string luaString(ScriptHost& host, const char* global)
{
    lua_State* L = host.state();
    lua_getglobal(L, global);
    // The text belongs to Lua, so it is copied before the pop. Nil or a table gives null here and
    // becomes "", while a number is turned into text.
    const char* s = lua_tostring(L, -1);
    std::string v = s ? s : "";
    lua_pop(L, 1);
    return v;
}
