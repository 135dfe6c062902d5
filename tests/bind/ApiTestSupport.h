#pragma once
// Running script snippets against the engine functions and reading the
// answer back as text, for tables of calls and their expected results.

#include "script/ScriptHost.h"

#include <lua.hpp>
#include <string>

// The chunk's first result as text, or "error: <message>" when it failed.
inline std::string runChunk(ScriptHost& host, const std::string& chunk)
{
    lua_State* L = host.state();
    const int top = lua_gettop(L);
    std::string out;
    if (luaL_loadstring(L, chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
        const char* message = lua_tostring(L, -1);
        out = std::string("error: ") + (message ? message : "?");
    } else {
        const char* text = lua_tostring(L, -1);
        out = text ? text : "";
    }
    lua_settop(L, top);
    return out;
}

// The value of an expression: numbers as "%.10f" (so that angles such as
// 90.0000000026 show as scripts print them), anything else by tostring.
inline std::string evalLua(ScriptHost& host, const std::string& expr)
{
    return runChunk(host, "local v = " + expr +
                              "\nif type(v) == 'number' then return string.format('%.10f', v) end"
                              "\nreturn tostring(v)");
}

// Statements; "" when they ran, else "error: <message>".
inline std::string execLua(ScriptHost& host, const std::string& source)
{
    return runChunk(host, source + "\nreturn ''");
}
