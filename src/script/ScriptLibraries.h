#pragma once
// The Lua libraries every host opens, with the engine's replacements.

struct lua_State;

// base (with coroutines), table, io, os, string, math, debug, package and
// bit; the Lua 5.0 names scripts use; math.random over the engine
// generator; LOG and _ALERT; then the sandbox (script/ScriptSandbox.h).
void openHostLibraries(lua_State* L);
