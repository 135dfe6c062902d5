#include "script/ScriptSandbox.h"

#include "script/CStackGuard.h"
#include "shell/ScriptFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <lua.hpp>
#include <unistd.h>

namespace {

// The library functions the wrappers stand for. A wrapper calls its
// original straight from C in its own frame, so the original never becomes
// a Lua value again: no upvalue, stack slot or stack level holds it where a
// script could take it back (debug.getinfo, debug.getlocal, hooks). The
// pointers are the same in every state.
struct Originals {
    lua_CFunction ioOpen, ioLines, ioInput, ioOutput, ioWrite, fileWrite;
    lua_CFunction getupvalue, setupvalue, upvalueid, upvaluejoin, getlocal, setlocal, setfenv;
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

// Every path goes through openScriptFile; the library then opens the file
// it resolved, by descriptor, so no link or rename in between can send it
// elsewhere.
struct OpenedFile {
    int fd;
    ~OpenedFile()
    {
        if (fd >= 0) ::close(fd);
    }
};

// The files a state opened by name, in a table of the registry with weak
// keys: a file the script dropped leaves it when collected (and closed).
// The library's file objects start with their FILE*, null once closed.
const char kOpenFilesKey = 0;

void pushOpenFiles(lua_State* L)
{
    lua_pushlightuserdata(L, const_cast<char*>(&kOpenFilesKey));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    lua_newtable(L);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, const_cast<char*>(&kOpenFilesKey));
    lua_pushvalue(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

bool isLibraryFile(lua_State* L, int index)
{
    if (!lua_isuserdata(L, index) || !lua_getmetatable(L, index)) return false;
    luaL_getmetatable(L, LUA_FILEHANDLE);
    const bool same = lua_rawequal(L, -1, -2) != 0;
    lua_pop(L, 2);
    return same;
}

int countOpenFiles(lua_State* L)
{
    pushOpenFiles(L);
    int open = 0;
    lua_pushnil(L);
    while (lua_next(L, -2)) {
        lua_pop(L, 1);
        if (*static_cast<FILE**>(lua_touserdata(L, -1))) ++open;
    }
    lua_pop(L, 1);
    return open;
}

// Room for one more open file; files the script dropped without closing
// are collected first when the count is at the limit.
bool roomForAnotherFile(lua_State* L)
{
    if (countOpenFiles(L) < kMaxScriptFilesOpen) return true;
    lua_gc(L, LUA_GCCOLLECT, 0);
    return countOpenFiles(L) < kMaxScriptFilesOpen;
}

// Notes the file at `index` (if it is one) among the state's open files.
void noteOpenFile(lua_State* L, int index)
{
    if (!isLibraryFile(L, index)) return;
    index = index < 0 ? lua_gettop(L) + index + 1 : index;
    pushOpenFiles(L);
    lua_pushvalue(L, index);
    lua_pushboolean(L, 1);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// Set when the last refusal was this limit (EMFILE from the system itself
// keeps the system's text).
bool refusedAtLimit = false;

const char* reasonText(int error)
{
    if (error != EMFILE || !refusedAtLimit) return std::strerror(error);
    static char text[96];
    std::snprintf(text, sizeof text, "too many files open (a script may hold at most %d at once)",
        kMaxScriptFilesOpen);
    return text;
}

// Argument `index` is a script's path: resolved for `mode` and replaced by
// the descriptor's name. -1 with errno when refused.
int resolvePathArgument(lua_State* L, int index, ScriptFileMode mode)
{
    size_t length = 0;
    const char* given = luaL_checklstring(L, index, &length);
    refusedAtLimit = !roomForAnotherFile(L);
    if (refusedAtLimit) {
        errno = EMFILE;
        return -1;
    }
    const int fd = openScriptFile(std::string_view(given, length), mode);
    if (fd < 0) return -1;
    const std::string name = descriptorPath(fd);
    lua_pushlstring(L, name.data(), name.size());
    lua_replace(L, index);
    return fd;
}

// nil, "<path>: <reason>", errno, as the library's own failures.
int failedOpen(lua_State* L, const char* path, int error)
{
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s", path, reasonText(error));
    lua_pushinteger(L, error);
    return 3;
}

int ioOpen(lua_State* L)
{
    lua_settop(L, 2);
    const std::string given = luaL_checkstring(L, 1);
    ScriptFileMode mode;
    if (!scriptFileMode(luaL_optstring(L, 2, "r"), mode)) return luaL_argerror(L, 2, "invalid mode");
    const OpenedFile file{resolvePathArgument(L, 1, mode)};
    if (file.fd < 0) return failedOpen(L, given.c_str(), errno);
    const int results = originals.ioOpen(L);
    if (results == 3 && lua_isnil(L, -3)) {
        const int error = static_cast<int>(lua_tointeger(L, -1));
        lua_pop(L, 3);
        return failedOpen(L, given.c_str(), error);
    }
    if (results >= 1) noteOpenFile(L, -results);
    return results;
}

// A refused name given to io.lines, io.input or io.output is an error, as
// the library raises for a file it cannot open.
int openOrRaise(lua_State* L, ScriptFileMode mode)
{
    const std::string given = luaL_checkstring(L, 1);
    const int fd = resolvePathArgument(L, 1, mode);
    if (fd < 0) luaL_error(L, "%s: %s", given.c_str(), reasonText(errno));
    return fd;
}

// io.lines with a name keeps the file it opened as its iterator's first
// upvalue until the last line.
int ioLines(lua_State* L)
{
    const bool named = !lua_isnoneornil(L, 1);
    const OpenedFile file{named ? openOrRaise(L, ScriptFileMode::Read) : -1};
    const int results = originals.ioLines(L);
    if (named && results == 1 && lua_getupvalue(L, -1, 1)) {
        noteOpenFile(L, -1);
        lua_pop(L, 1);
    }
    return results;
}

// io.input and io.output take a file handle or a name; with a name they
// open a file and return it.
int ioInput(lua_State* L)
{
    const bool named = lua_type(L, 1) == LUA_TSTRING;
    const OpenedFile file{named ? openOrRaise(L, ScriptFileMode::Read) : -1};
    const int results = originals.ioInput(L);
    if (named && results >= 1) noteOpenFile(L, -results);
    return results;
}

int ioOutput(lua_State* L)
{
    const bool named = lua_type(L, 1) == LUA_TSTRING;
    const OpenedFile file{named ? openOrRaise(L, ScriptFileMode::Write) : -1};
    const int results = originals.ioOutput(L);
    if (named && results >= 1) noteOpenFile(L, -results);
    return results;
}

// What scripts write counts against their folder's budget (the files they
// can write are all there; what goes to standard output counts as well).
// Past it, the write fails as on a full disk. Argument `first` is the first
// value written.
bool chargeWrite(lua_State* L, int first)
{
    size_t bytes = 0;
    for (int i = first; i <= lua_gettop(L); ++i) {
        if (lua_type(L, i) == LUA_TSTRING) bytes += lua_objlen(L, i);
        else bytes += 32; // a number's text
    }
    return chargeScriptData(bytes);
}

int fullFolder(lua_State* L)
{
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s", kScriptDataName, std::strerror(ENOSPC));
    lua_pushinteger(L, ENOSPC);
    return 3;
}

int ioWrite(lua_State* L)
{
    return chargeWrite(L, 1) ? originals.ioWrite(L) : fullFolder(L);
}

int fileWrite(lua_State* L)
{
    return chargeWrite(L, 2) ? originals.fileWrite(L) : fullFolder(L);
}

// Calls io.open's original with `path` and "r", in io.open's environment
// (where the library finds the metatable of the files it opens).
void pushOriginalOpen(lua_State* L, int io, const char* path)
{
    lua_pushcfunction(L, originals.ioOpen);
    lua_getfield(L, io, "open");
    lua_getfenv(L, -1);
    lua_setfenv(L, -3);
    lua_pop(L, 1);
    lua_pushstring(L, path);
    lua_pushliteral(L, "r");
    lua_call(L, 2, 1);
}

void restrictIo(lua_State* L)
{
    lua_getglobal(L, LUA_IOLIBNAME);
    const int io = lua_gettop(L);
    keep(originals.ioOpen, wrapField(L, io, "open", ioOpen));
    keep(originals.ioLines, wrapField(L, io, "lines", ioLines));
    keep(originals.ioInput, wrapField(L, io, "input", ioInput));
    keep(originals.ioOutput, wrapField(L, io, "output", ioOutput));
    keep(originals.ioWrite, wrapField(L, io, "write", ioWrite));
    lua_getfield(L, io, "stdout");
    if (lua_getmetatable(L, -1)) {
        lua_getfield(L, -1, "__index");
        const int methods = lua_istable(L, -1) ? lua_gettop(L) : lua_gettop(L) - 1;
        keep(originals.fileWrite, wrapField(L, methods, "write", fileWrite));
        lua_pop(L, 2);
    }
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_setfield(L, io, "popen");
    lua_pushnil(L);
    lua_setfield(L, io, "tmpfile");
    // Standard input is the game's, not the scripts': they read an empty
    // file in its place.
    if (originals.ioOpen) {
        lua_getfield(L, io, "input");
        pushOriginalOpen(L, io, "/dev/null");
        if (!lua_isnil(L, -1)) lua_call(L, 1, 0);
        else lua_pop(L, 2);
    }
    lua_pushnil(L);
    lua_setfield(L, io, "stdin");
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

// getlocal and setlocal: arguments [thread,] level, n [, value]. The level
// is checked here, before the library sees it: the library would turn a
// numeric string ("2") or a fraction into a level of its own, past any test
// made on the argument as given. A level that runs a C function has no
// locals a script may touch.
int checkedLocal(lua_State* L, lua_CFunction original, const char* name)
{
    lua_State* target = L;
    int levelArg = 1;
    if (lua_type(L, 1) == LUA_TTHREAD) {
        target = lua_tothread(L, 1);
        levelArg = 2;
    }
    if (lua_type(L, levelArg) != LUA_TNUMBER)
        return luaL_error(L, "bad argument #%d to '%s' (level expected, got %s)", levelArg, name,
            luaL_typename(L, levelArg));
    if (lua_type(L, levelArg + 1) != LUA_TNUMBER)
        return luaL_error(L, "bad argument #%d to '%s' (number expected, got %s)", levelArg + 1, name,
            luaL_typename(L, levelArg + 1));
    const lua_Number level = lua_tonumber(L, levelArg);
    const lua_Number slot = lua_tonumber(L, levelArg + 1);
    if (!(level >= 0 && level <= 1e6 && level == static_cast<int>(level)))
        return luaL_error(L, "bad argument #%d to '%s' (level out of range)", levelArg, name);
    if (!(slot >= -1e6 && slot <= 1e6 && slot == static_cast<int>(slot)))
        return luaL_error(L, "bad argument #%d to '%s' (index out of range)", levelArg + 1, name);
    lua_Debug ar;
    if (!lua_getstack(target, static_cast<int>(level), &ar))
        return luaL_error(L, "bad argument #%d to '%s' (level out of range)", levelArg, name);
    if (lua_getinfo(target, "S", &ar) && std::strcmp(ar.what, "C") == 0) return 0;
    return original(L);
}

int getlocalLuaOnly(lua_State* L)
{
    return checkedLocal(L, originals.getlocal, "getlocal");
}

int setlocalLuaOnly(lua_State* L)
{
    return checkedLocal(L, originals.setlocal, "setlocal");
}

// A C function's environment is where the library keeps its own state (the
// metatable of the files io opens): out of reach like its upvalues.
int setfenvLuaOnly(lua_State* L)
{
    if (lua_iscfunction(L, 1)) return luaL_error(L, "environments of C functions are out of reach");
    return originals.setfenv(L);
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
    keep(originals.setfenv, wrapField(L, debug, "setfenv", setfenvLuaOnly));
    // debug.debug reads commands from standard input, which is not the
    // scripts'.
    lua_pushnil(L);
    lua_setfield(L, debug, "debug");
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
