// coroutine.resume and coroutine.wrap with a bound on nesting. Every
// coroutine has a Lua stack of its own, so Lua's stack limit never stops a
// coroutine that resumes a new one that resumes a new one ...; each level
// costs C stack inside the interpreter, and without a bound the process
// dies of a stack overflow, even inside pcall.

#include "script/CStackGuard.h"
#include "script/ScriptSandbox.h"

#include <lua.hpp>

namespace {

// Resumes in progress right now (scripts run on one thread).
int nestedResumes = 0;

enum class CoStatus { Running,
    Suspended,
    Normal,
    Dead };

CoStatus statusOf(lua_State* L, lua_State* co)
{
    if (L == co) return CoStatus::Running;
    switch (lua_status(co)) {
    case LUA_YIELD: return CoStatus::Suspended;
    case 0: {
        lua_Debug ar;
        if (lua_getstack(co, 0, &ar) > 0) return CoStatus::Normal; // it resumed another
        return lua_gettop(co) == 0 ? CoStatus::Dead : CoStatus::Suspended;
    }
    default: return CoStatus::Dead; // it ended with an error
    }
}

const char* statusName(CoStatus s)
{
    switch (s) {
    case CoStatus::Running: return "running";
    case CoStatus::Suspended: return "suspended";
    case CoStatus::Normal: return "normal";
    case CoStatus::Dead: break;
    }
    return "dead";
}

// Moves `count` arguments from L's top into `co` and resumes it. Returns
// the number of results now on L's top, or -1 with the error message there.
int resumeBounded(lua_State* L, lua_State* co, int count)
{
    const CoStatus status = statusOf(L, co);
    if (status != CoStatus::Suspended) {
        lua_pushfstring(L, "cannot resume %s coroutine", statusName(status));
        return -1;
    }
    if (nestedResumes >= kMaxNestedResumes || cStackLeft() < kCStackReserve) {
        lua_pushliteral(L, "coroutines nested too deeply");
        return -1;
    }
    if (!lua_checkstack(co, count)) {
        lua_pushliteral(L, "too many arguments to resume");
        return -1;
    }
    lua_xmove(L, co, count);
    struct Nesting {
        Nesting() { ++nestedResumes; }
        ~Nesting() { --nestedResumes; }
    };
    int result;
    {
        const Nesting nesting;
        result = lua_resume(co, count);
    }
    if (result == 0 || result == LUA_YIELD) {
        const int results = lua_gettop(co);
        if (!lua_checkstack(L, results + 1)) {
            lua_settop(co, 0);
            lua_pushliteral(L, "too many results to resume");
            return -1;
        }
        lua_xmove(co, L, results);
        return results;
    }
    lua_xmove(co, L, 1);
    return -1;
}

int coResume(lua_State* L)
{
    lua_State* co = lua_tothread(L, 1);
    luaL_argcheck(L, co, 1, "coroutine expected");
    const int results = resumeBounded(L, co, lua_gettop(L) - 1);
    if (results < 0) {
        lua_pushboolean(L, 0);
        lua_insert(L, -2);
        return 2;
    }
    lua_pushboolean(L, 1);
    lua_insert(L, -(results + 1));
    return results + 1;
}

// The function coroutine.wrap returns: errors go on to its caller as they
// are, as LuaJIT's own wrap does.
int coWrapped(lua_State* L)
{
    lua_State* co = lua_tothread(L, lua_upvalueindex(1));
    const int results = resumeBounded(L, co, lua_gettop(L));
    if (results < 0) return lua_error(L);
    return results;
}

int coWrap(lua_State* L)
{
    luaL_checktype(L, 1, LUA_TFUNCTION);
    lua_State* co = lua_newthread(L);
    lua_pushvalue(L, 1);
    lua_xmove(L, co, 1);
    lua_pushcclosure(L, coWrapped, 1);
    return 1;
}

} // namespace

void installCoroutineLimits(lua_State* L)
{
    lua_getglobal(L, LUA_COLIBNAME);
    if (!lua_istable(L, -1)) {
        lua_pop(L, 1);
        return;
    }
    lua_pushcfunction(L, coResume);
    lua_setfield(L, -2, "resume");
    lua_pushcfunction(L, coWrap);
    lua_setfield(L, -2, "wrap");
    lua_pop(L, 1);
}
