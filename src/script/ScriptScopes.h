#pragma once
// Scope guards for calls into Lua, so that every way out of a call (an
// early return, a script error turned fatal) puts things back the same way.

#include "script/ScriptThread.h"
#include "script/ScriptWatchdog.h"

#include <lua.hpp>

// Puts the Lua stack back to the height it had when the guard was made.
class StackGuard {
public:
    explicit StackGuard(lua_State* L) : L_(L), top_(lua_gettop(L)) {}
    ~StackGuard() { lua_settop(L_, top_); }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

private:
    lua_State* L_;
    int top_;
};

// One engine call into Lua as the watchdog counts it. `entered()` is false
// when the nesting is too deep for another call; nothing is counted then.
class ScriptCallScope {
public:
    explicit ScriptCallScope(const char* name) : entered_(enterScriptCall(name)) {}
    ~ScriptCallScope()
    {
        if (entered_) leaveScriptCall();
    }
    ScriptCallScope(const ScriptCallScope&) = delete;
    ScriptCallScope& operator=(const ScriptCallScope&) = delete;
    bool entered() const { return entered_; }

private:
    bool entered_;
};

// Keeps a thread counted as busy while a call runs on it; a thread
// destroyed meanwhile is freed when the scope ends.
class ThreadBusyScope {
public:
    explicit ThreadBusyScope(ScriptThread& thread) : thread_(thread) { thread_.enter(); }
    ~ThreadBusyScope() { thread_.leave(); }
    ThreadBusyScope(const ThreadBusyScope&) = delete;
    ThreadBusyScope& operator=(const ThreadBusyScope&) = delete;

private:
    ScriptThread& thread_;
};
