#include "script/ScriptSandbox.h"

#include "script/CStackGuard.h"

#include <cerrno>
#include <cstring>
#include <lua.hpp>

namespace {

// The library functions the wrappers stand for. A wrapper calls its
// original straight from C in its own frame, so the original never becomes
// a Lua value again: no upvalue, stack slot or stack level holds it where a
// script could take it back (debug.getinfo, debug.getlocal, hooks). The
// pointers are the same in every state.
struct Originals {
    lua_CFunction ioOpen, ioLines, ioInput, ioOutput;
    lua_CFunction getupvalue, setupvalue, upvalueid, upvaluejoin, getlocal, setlocal;
    lua_CFunction gsub;
};
Originals originals{};

// Swaps `table.name` for `wrapper` and returns the function it replaced.
// The wrapper gets the original's environment: the library functions keep
// state there (the io functions, the metatable of the files they open).
lua_CFunction wrapField(lua_State* L, int table, const char* name, lua_CFunction wrapper)
{
    lua_getfield(L, table, name);
    const lua_CFunction original = lua_tocfunction(L, -1);
    if (!original) {
        lua_pop(L, 1);
        return nullptr;
    }
    lua_pushcfunction(L, wrapper);
    lua_getfenv(L, -2);
    lua_setfenv(L, -2);
    lua_setfield(L, table, name);
    lua_pop(L, 1);
    return original;
}

// A state's wrapper is installed only where its original was found; the
// pointer, once known, is the same for every state.
void keep(lua_CFunction& slot, lua_CFunction original)
{
    if (original) slot = original;
}

void setFunction(lua_State* L, int table, const char* name, lua_CFunction f)
{
    lua_pushcfunction(L, f);
    lua_setfield(L, table, name);
}

// --- io -------------------------------------------------------------------

// A refused path fails as a missing file does: nil, message, errno.
int missingFile(lua_State* L, const char* path)
{
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s", path, std::strerror(ENOENT));
    lua_pushinteger(L, ENOENT);
    return 3;
}

// Replaces argument `index` by the game-folder path; false when refused.
bool checkPathArgument(lua_State* L, int index)
{
    size_t length = 0;
    const char* given = luaL_checklstring(L, index, &length);
    std::string path;
    if (!gameFolderPath(std::string_view(given, length), path)) return false;
    lua_pushlstring(L, path.data(), path.size());
    lua_replace(L, index);
    return true;
}

bool validOpenMode(const char* mode)
{
    // r, w or a, then at most one '+' and one 'b' in either order; nothing
    // else reaches fopen.
    if (*mode != 'r' && *mode != 'w' && *mode != 'a') return false;
    bool plus = false, binary = false;
    for (++mode; *mode; ++mode) {
        bool& seen = *mode == '+' ? plus : binary;
        if ((*mode != '+' && *mode != 'b') || seen) return false;
        seen = true;
    }
    return true;
}

int ioOpen(lua_State* L)
{
    const char* given = luaL_checkstring(L, 1);
    const char* mode = luaL_optstring(L, 2, "r");
    if (!validOpenMode(mode)) return luaL_argerror(L, 2, "invalid mode");
    if (!checkPathArgument(L, 1)) return missingFile(L, given);
    return originals.ioOpen(L);
}

int ioLines(lua_State* L)
{
    if (!lua_isnoneornil(L, 1) && !checkPathArgument(L, 1))
        return luaL_error(L, "%s: %s", lua_tostring(L, 1), std::strerror(ENOENT));
    return originals.ioLines(L);
}

// io.input and io.output take a file handle or a name.
bool checkFileArgument(lua_State* L)
{
    if (lua_type(L, 1) != LUA_TSTRING || checkPathArgument(L, 1)) return true;
    luaL_error(L, "%s: %s", lua_tostring(L, 1), std::strerror(ENOENT));
    return false;
}

int ioInput(lua_State* L)
{
    checkFileArgument(L);
    return originals.ioInput(L);
}

int ioOutput(lua_State* L)
{
    checkFileArgument(L);
    return originals.ioOutput(L);
}

void restrictIo(lua_State* L)
{
    lua_getglobal(L, LUA_IOLIBNAME);
    const int io = lua_gettop(L);
    keep(originals.ioOpen, wrapField(L, io, "open", ioOpen));
    keep(originals.ioLines, wrapField(L, io, "lines", ioLines));
    keep(originals.ioInput, wrapField(L, io, "input", ioInput));
    keep(originals.ioOutput, wrapField(L, io, "output", ioOutput));
    lua_pushnil(L);
    lua_setfield(L, io, "popen");
    lua_pushnil(L);
    lua_setfield(L, io, "tmpfile");
    lua_pop(L, 1);
}

// --- os -------------------------------------------------------------------

void restrictOs(lua_State* L)
{
    lua_pushcfunction(L, luaopen_os);
    lua_pushstring(L, LUA_OSLIBNAME);
    lua_call(L, 1, 1);
    const int full = lua_gettop(L);
    lua_newtable(L);
    const int kept = lua_gettop(L);
    for (const char* name : {"time", "clock", "date", "difftime"}) {
        lua_getfield(L, full, name);
        lua_setfield(L, kept, name);
    }
    lua_pushvalue(L, kept);
    lua_setglobal(L, LUA_OSLIBNAME);
    lua_getglobal(L, "package");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "loaded");
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, kept);
            lua_setfield(L, -2, LUA_OSLIBNAME);
        }
        lua_pop(L, 1);
    }
    lua_settop(L, full - 1);
}

// --- native modules ----------------------------------------------------------

int refuseLoadlib(lua_State* L)
{
    lua_pushnil(L);
    lua_pushliteral(L, "native modules are disabled");
    return 2;
}

void refuseNativeModules(lua_State* L)
{
    lua_getglobal(L, "package");
    const int package = lua_gettop(L);
    setFunction(L, package, "loadlib", refuseLoadlib);
    lua_pushliteral(L, "");
    lua_setfield(L, package, "cpath");
    lua_pushliteral(L, "./?.lua");
    lua_setfield(L, package, "path");
    lua_getfield(L, package, "loadlib");
    lua_setglobal(L, "loadlib");
    lua_pop(L, 1);
}

// --- debug ------------------------------------------------------------------

// getupvalue, setupvalue, upvalueid on a C function: nothing, as for a
// function without upvalues. Argument 1 is the function.
int getupvalueLuaOnly(lua_State* L)
{
    return lua_iscfunction(L, 1) ? 0 : originals.getupvalue(L);
}

int setupvalueLuaOnly(lua_State* L)
{
    return lua_iscfunction(L, 1) ? 0 : originals.setupvalue(L);
}

int upvalueidLuaOnly(lua_State* L)
{
    return lua_iscfunction(L, 1) ? 0 : originals.upvalueid(L);
}

// upvaluejoin(f1, n1, f2, n2).
int upvaluejoinLuaOnly(lua_State* L)
{
    if (lua_iscfunction(L, 1) || lua_iscfunction(L, 3))
        return luaL_error(L, "upvalues of C functions are out of reach");
    return originals.upvaluejoin(L);
}

// getlocal and setlocal on a level that runs a C function: nothing, as for
// a level without locals. Arguments: [thread,] level, ...
bool levelRunsC(lua_State* L)
{
    lua_State* target = L;
    int levelArg = 1;
    if (lua_type(L, 1) == LUA_TTHREAD) {
        target = lua_tothread(L, 1);
        levelArg = 2;
    }
    if (lua_type(L, levelArg) != LUA_TNUMBER) return false;
    const lua_Number level = lua_tonumber(L, levelArg);
    if (!(level >= 0 && level < 1e9)) return false;
    lua_Debug ar;
    return lua_getstack(target, static_cast<int>(level), &ar) && lua_getinfo(target, "S", &ar) &&
           std::strcmp(ar.what, "C") == 0;
}

int getlocalLuaOnly(lua_State* L)
{
    return levelRunsC(L) ? 0 : originals.getlocal(L);
}

int setlocalLuaOnly(lua_State* L)
{
    return levelRunsC(L) ? 0 : originals.setlocal(L);
}

int noRegistry(lua_State* L)
{
    return luaL_error(L, "debug.getregistry is disabled");
}

void restrictDebug(lua_State* L)
{
    lua_getglobal(L, LUA_DBLIBNAME);
    const int debug = lua_gettop(L);
    setFunction(L, debug, "getregistry", noRegistry);
    keep(originals.getupvalue, wrapField(L, debug, "getupvalue", getupvalueLuaOnly));
    keep(originals.setupvalue, wrapField(L, debug, "setupvalue", setupvalueLuaOnly));
    keep(originals.upvalueid, wrapField(L, debug, "upvalueid", upvalueidLuaOnly));
    keep(originals.upvaluejoin, wrapField(L, debug, "upvaluejoin", upvaluejoinLuaOnly));
    keep(originals.getlocal, wrapField(L, debug, "getlocal", getlocalLuaOnly));
    keep(originals.setlocal, wrapField(L, debug, "setlocal", setlocalLuaOnly));
    lua_pop(L, 1);
}

// --- C stack ----------------------------------------------------------------

// gsub keeps a large buffer on the C stack for every level of a replacement
// function that calls gsub again; Lua's stack limit comes far too late.
int guardedGsub(lua_State* L)
{
    if (cStackLeft() < kCStackReserve) return luaL_error(L, "C stack overflow");
    return originals.gsub(L);
}

void guardCStack(lua_State* L)
{
    lua_getglobal(L, LUA_STRLIBNAME);
    keep(originals.gsub, wrapField(L, lua_gettop(L), "gsub", guardedGsub));
    lua_pop(L, 1);
}

} // namespace

bool gameFolderPath(std::string_view path, std::string& out)
{
    out.clear();
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    out.reserve(path.size());
    for (char c : path) out += c == '\\' ? '/' : c;
    if (out.front() == '/') return false;
    size_t start = 0;
    while (start <= out.size()) {
        size_t end = out.find('/', start);
        if (end == std::string::npos) end = out.size();
        if (out.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

void installSandbox(lua_State* L)
{
    restrictIo(L);
    restrictOs(L);
    refuseNativeModules(L);
    installTextOnlyLoaders(L);
    installCoroutineLimits(L);
    restrictDebug(L);
    guardCStack(L);
}
