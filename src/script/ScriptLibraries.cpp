/*
 * Builds the set of Lua libraries a script state starts with. openHostLibraries runs each opener
 * in the table, fills in older function names, swaps in the engine's random and log functions,
 * then hands the state to installSandbox. The order matters: aliases and replacements are written
 * into library tables that must already exist, and the sandbox wraps or removes what it finds
 * there.
 */
#include "script/ScriptLibraries.h"

#include "script/CStackGuard.h"
#include "script/DebuggerOutput.h"
#include "script/ScriptSandbox.h"
#include "world/Random.h"
#include "world/Truncate.h"

#include <cmath>
#include <lua.hpp>

namespace {
// The os library is absent because installSandbox opens it itself and keeps four of its functions.
const luaL_Reg libraries[] = {
    {"", luaopen_base},
    {LUA_TABLIBNAME, luaopen_table},
    {LUA_IOLIBNAME, luaopen_io},
    {LUA_STRLIBNAME, luaopen_string},
    {LUA_MATHLIBNAME, luaopen_math},
    {LUA_DBLIBNAME, luaopen_debug},
    {LUA_LOADLIBNAME, luaopen_package},
    {LUA_BITLIBNAME, luaopen_bit},
};

// Lua 5.0 wording of the argument errors, as the other engine functions use.
int argumentError(lua_State* L, int position, const char* function, const char* reason)
{
    lua_pushfstring(L, "bad argument #%d to `%s' (%s)", position, function, reason);
    return lua_error(L);
}

int checkInt(lua_State* L, int position, const char* function)
{
    if (!lua_isnumber(L, position)) {
        const char* got = lua_type(L, position) == LUA_TNONE ? "no value" : luaL_typename(L, position);
        // The reason stays on the stack, so its text remains valid while argumentError formats it
        // into the final message.
        lua_pushfstring(L, "number expected, got %s", got);
        return argumentError(L, position, function, lua_tostring(L, -1));
    }
    return truncToInt(lua_tonumber(L, position));
}

// random() in [0, 1), random(m) in [1, m], random(m, n) in [m, n].
int mathRandom(lua_State* L)
{
    // Drawn before the arguments are checked, so a call that ends in an error uses up a number
    // too.
    const double r = randomUnit();
    switch (lua_gettop(L)) {
    case 0:
        lua_pushnumber(L, r);
        return 1;
    case 1: {
        const int u = checkInt(L, 1, "random");
        if (u < 1) return argumentError(L, 1, "random", "interval is empty");
        // With u = 6, r = 0.5 gives floor(3.0) + 1 = 4; r stays below 1, so 6 is the highest
        // result.
        lua_pushnumber(L, std::floor(r * u) + 1.0);
        return 1;
    }
    case 2: {
        const int l = checkInt(L, 1, "random");
        const int u = checkInt(L, 2, "random");
        if (l > u) return argumentError(L, 2, "random", "interval is empty");
        // In doubles: u - l + 1 overflows an int for wide intervals.
        const double span = static_cast<double>(u) - l + 1.0;
        // With l = -2 and u = 2 the span is 5, and r = 0.9 gives floor(4.5) - 2 = 2. Equal bounds
        // give a span of 1 and return l.
        lua_pushnumber(L, std::floor(r * span) + l);
        return 1;
    }
    default:
        lua_pushstring(L, "wrong number of arguments");
        return lua_error(L);
    }
}

int mathRandomseed(lua_State* L)
{
    // A negative seed wraps around: -1 becomes 4294967295.
    seedRandom(static_cast<uint32_t>(checkInt(L, 1, "randomseed")));
    return 0;
}

// LOG and _ALERT: every argument through the global tostring, tabs between,
// a newline at the end, written in one piece.
int debugLog(lua_State* L)
{
    const int n = lua_gettop(L);
    // The buffer lives on the C stack, and a __tostring may call LOG again.
    if (cStackLeft() < kCStackReserve) return luaL_error(L, "C stack overflow");
    luaL_Buffer buffer;
    lua_getglobal(L, "tostring");
    const int tostringIndex = lua_gettop(L);
    luaL_buffinit(L, &buffer);
    for (int i = 1; i <= n; ++i) {
        // The buffer may leave pieces on the stack between rounds, so tostring and the arguments
        // are reached by absolute index.
        lua_pushvalue(L, tostringIndex);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (!lua_isstring(L, -1)) {
            lua_pushstring(L, "`tostring' must return a string to `print'");
            return lua_error(L);
        }
        if (i > 1) luaL_addchar(&buffer, '\t');
        luaL_addvalue(&buffer);
    }
    luaL_addchar(&buffer, '\n');
    luaL_pushresult(&buffer);
    size_t length = 0;
    // The explicit length carries embedded zero bytes through, and the string stays on the stack
    // until the write is done.
    const char* text = lua_tolstring(L, -1, &length);
    writeDebuggerOutput(text, length);
    return 0;
}

int tableGetn(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TTABLE);
    // The raw length; a __len metamethod is not consulted.
    lua_pushinteger(L, static_cast<lua_Integer>(lua_objlen(L, 1)));
    return 1;
}

// Leaves an existing entry alone and the stack at its old height; the library must be a global
// table.
void aliasIfMissing(lua_State* L, const char* library, const char* name, const char* existing)
{
    lua_getglobal(L, library);
    lua_getfield(L, -1, name);
    const bool missing = lua_isnil(L, -1);
    lua_pop(L, 1);
    if (missing) {
        lua_getfield(L, -1, existing);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
}
} // namespace

void openHostLibraries(lua_State* L)
{
    for (const luaL_Reg& lib : libraries) {
        lua_pushcfunction(L, lib.func);
        lua_pushstring(L, lib.name);
        lua_call(L, 1, 0);
    }

    // Lua 5.0 names.
    lua_getglobal(L, "package");
    lua_getfield(L, -1, "loadlib");
    lua_setglobal(L, "loadlib");
    lua_pop(L, 1);
    aliasIfMissing(L, "math", "mod", "fmod");
    aliasIfMissing(L, "string", "gfind", "gmatch");
    lua_getglobal(L, "table");
    lua_getfield(L, -1, "getn");
    if (lua_isnil(L, -1)) {
        lua_pushcfunction(L, tableGetn);
        // Here the stack holds the table, the nil and the function, so -3 is the table.
        lua_setfield(L, -3, "getn");
    }
    lua_pop(L, 2);

    // One deterministic generator for every host.
    lua_getglobal(L, "math");
    lua_pushcfunction(L, mathRandom);
    lua_setfield(L, -2, "random");
    lua_pushcfunction(L, mathRandomseed);
    lua_setfield(L, -2, "randomseed");
    lua_pop(L, 1);

    lua_pushcfunction(L, debugLog);
    // Each lua_setglobal pops one value, so two names need two copies.
    lua_pushvalue(L, -1);
    lua_setglobal(L, "LOG");
    lua_setglobal(L, "_ALERT");

    // This also replaces the global loadlib set above with a function that refuses.
    installSandbox(L);
}
