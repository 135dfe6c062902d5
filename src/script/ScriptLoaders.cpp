// load, loadstring, loadfile, dofile and require's file searcher: source
// text only, with the mode fixed here in C ("t"), so no script can hand the
// interpreter a precompiled chunk (a malformed one takes the process down).
// Files are read only as shell/ScriptFiles.h allows.

#include "script/ScriptHost.h"
#include "script/ScriptSandbox.h"
#include "shell/FileIO.h"
#include "shell/ScriptFiles.h"

#include <cerrno>
#include <cstring>
#include <lua.hpp>
#include <string>
#include <unistd.h>

namespace {

// Stack slot that keeps the reader's current piece alive while it is parsed.
constexpr int kPieceSlot = 5;

const char* readPiece(lua_State* L, void*, size_t* size)
{
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
    lua_replace(L, kPieceSlot);
    return lua_tolstring(L, kPieceSlot, size);
}

// The loaded function, or nil and the message.
int loadResult(lua_State* L, int status, int envIndex)
{
    if (status != 0) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    if (envIndex > 0 && !lua_isnoneornil(L, envIndex)) {
        lua_pushvalue(L, envIndex);
        lua_setfenv(L, -2);
    }
    return 1;
}

// load(chunk [, chunkname [, mode [, env]]]): the mode is always "t".
int loadChunk(lua_State* L)
{
    size_t length = 0;
    if (lua_type(L, 1) == LUA_TSTRING) {
        const char* text = lua_tolstring(L, 1, &length);
        const char* name = luaL_optstring(L, 2, text);
        return loadResult(L, luaL_loadbufferx(L, text, length, name, "t"), 4);
    }
    luaL_checktype(L, 1, LUA_TFUNCTION);
    const char* name = luaL_optstring(L, 2, "=(load)");
    lua_settop(L, kPieceSlot);
    return loadResult(L, lua_loadx(L, readPiece, nullptr, name, "t"), 4);
}

// loadstring(text [, chunkname])
int loadText(lua_State* L)
{
    size_t length = 0;
    const char* text = luaL_checklstring(L, 1, &length);
    const char* name = luaL_optstring(L, 2, text);
    return loadResult(L, luaL_loadbufferx(L, text, length, name, "t"), 0);
}

// Compiles a script file of the game's folder; pushes the function or the
// message and returns Lua's status.
int loadGameFile(lua_State* L, const char* given)
{
    const int fd = openScriptFile(given, ScriptFileMode::Read);
    if (fd < 0) {
        lua_pushfstring(L, "cannot open %s: %s", given, std::strerror(errno));
        return LUA_ERRFILE;
    }
    const FileRead file = readRegularFile(descriptorPath(fd), kMaxScriptFileBytes, true);
    ::close(fd);
    if (!file.ok()) {
        lua_pushfstring(L, "cannot open %s: %s", given, file.reason().c_str());
        return LUA_ERRFILE;
    }
    const char* text = file.bytes.empty() ? "" : reinterpret_cast<const char*>(file.bytes.data());
    size_t length = file.bytes.size();
    // A first line starting with '#' is skipped, its newline kept so that
    // line numbers stay right.
    if (length > 0 && text[0] == '#') {
        const void* newline = std::memchr(text, '\n', length);
        const size_t skip = newline ? static_cast<size_t>(static_cast<const char*>(newline) - text) : length;
        text += skip;
        length -= skip;
    }
    const std::string chunkName = std::string("@") + given;
    return luaL_loadbufferx(L, text, length, chunkName.c_str(), "t");
}

// loadfile(path): there is no standard input to read a chunk from.
int loadFile(lua_State* L)
{
    if (lua_isnoneornil(L, 1)) {
        lua_pushnil(L);
        lua_pushliteral(L, "cannot open stdin");
        return 2;
    }
    return loadResult(L, loadGameFile(L, luaL_checkstring(L, 1)), 0);
}

int doFile(lua_State* L)
{
    const char* path = luaL_checkstring(L, 1);
    lua_settop(L, 1);
    if (loadGameFile(L, path) != 0) return lua_error(L);
    lua_call(L, 0, LUA_MULTRET);
    return lua_gettop(L) - 1;
}

// require's searcher for Lua modules along package.path (upvalue 1 is the
// package table). Templates outside the game's folder find nothing.
int searchGameFolder(lua_State* L)
{
    const char* name = luaL_checkstring(L, 1);
    lua_getfield(L, lua_upvalueindex(1), "path");
    const char* templates = lua_tostring(L, -1);
    if (!templates) return luaL_error(L, LUA_QL("package.path") " must be a string");
    std::string module = name;
    for (char& c : module)
        if (c == '.') c = '/';
    std::string tried;
    const std::string all = templates;
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(';', start);
        if (end == std::string::npos) end = all.size();
        std::string file = all.substr(start, end - start);
        start = end + 1;
        if (file.empty()) continue;
        for (size_t q = file.find('?'); q != std::string::npos; q = file.find('?', q + module.size()))
            file.replace(q, 1, module);
        const int probe = openScriptFile(file, ScriptFileMode::Read);
        if (probe < 0) {
            tried += "\n\tno file '" + file + "'";
            continue;
        }
        ::close(probe);
        if (loadGameFile(L, file.c_str()) != 0)
            return luaL_error(L, "error loading module " LUA_QS " from file " LUA_QS ":\n\t%s", name, file.c_str(),
                lua_tostring(L, -1));
        return 1;
    }
    lua_pushstring(L, tried.c_str());
    return 1;
}

void installSearchers(lua_State* L)
{
    lua_getglobal(L, "package");
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    const int package = lua_gettop(L);
    lua_newtable(L);
    const int searchers = lua_gettop(L);
    // The preload searcher runs no file; the standard Lua and C searchers
    // (bytecode, native code) are dropped with the old table.
    lua_getfield(L, package, "loaders");
    if (lua_istable(L, -1)) {
        lua_rawgeti(L, -1, 1);
        lua_rawseti(L, searchers, 1);
    }
    lua_pop(L, 1);
    lua_pushvalue(L, package);
    lua_pushcclosure(L, searchGameFolder, 1);
    lua_rawseti(L, searchers, static_cast<int>(lua_objlen(L, searchers)) + 1);
    lua_setfield(L, package, "loaders");
    lua_pop(L, 1);
}

} // namespace

void installTextOnlyLoaders(lua_State* L)
{
    lua_pushcfunction(L, loadChunk);
    lua_setglobal(L, "load");
    lua_pushcfunction(L, loadText);
    lua_setglobal(L, "loadstring");
    lua_pushcfunction(L, loadFile);
    lua_setglobal(L, "loadfile");
    lua_pushcfunction(L, doFile);
    lua_setglobal(L, "dofile");
    installSearchers(L);
}
