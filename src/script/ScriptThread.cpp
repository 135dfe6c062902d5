/*
 * Creates Lua threads for a host, runs them as coroutines and puts off their deletion while a call
 * still uses them. The host's list holds each live thread and a registry reference keeps its Lua
 * side from being collected; the destructor undoes both. busy_ counts running calls: destroying a
 * busy thread only sets doomed_, and the leave() that brings the count to zero deletes it.
 */
#include "script/ScriptThread.h"

#include "script/ScriptHost.h"
#include "script/ScriptMemory.h"
#include "script/ScriptScopes.h"
#include "script/ScriptWatchdog.h"

#include <algorithm>
#include <lua.hpp>

ScriptThread* createScriptThread(ScriptHost& host)
{
    auto* thread = new ScriptThread;
    lua_State* L = host.state();
    // Allocating may run a garbage-collection step, and with it the
    // scripts' __gc metamethods.
    const bool timed = enterScriptCall("__gc");
    // lua_newthread pushes the thread on the host's stack and luaL_ref pops it into the registry,
    // so the stack ends at its old height.
    thread->L_ = lua_newthread(L);
    thread->ref_ = luaL_ref(L, LUA_REGISTRYINDEX);
    if (timed) leaveScriptCall();
    thread->host_ = &host;
    host.threads_.push_back(thread);
    return thread;
}

void destroyScriptThread(ScriptThread* thread)
{
    if (!thread) return;
    if (thread->busy_ > 0) {
        thread->doomed_ = true;
        return;
    }
    delete thread;
}

bool ScriptThread::leave()
{
    if (--busy_ == 0 && doomed_) {
        delete this;
        return false;
    }
    return true;
}

ScriptThread::~ScriptThread()
{
    // After cutLoose() there is no host list or Lua state left to clean up.
    if (!host_) return;
    auto& list = host_->threads_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    luaL_unref(host_->state(), LUA_REGISTRYINDEX, ref_);
}

void ScriptThread::cutLoose()
{
    host_ = nullptr;
    L_ = nullptr;
    ref_ = -1;
}

ScriptCallResult callScriptFunction(ScriptThread& thread, const char* name, const double* args, int argCount,
    bool wantResult, std::string* error)
{
    ThreadBusyScope busy(thread);
    return callScriptFunction(thread.state(), name, args, argCount, wantResult, error);
}

ScriptThread::Resume ScriptThread::resume(std::string_view function, std::string* error)
{
    auto fail = [&](const char* text) {
        if (error) *error = text;
        return Resume::Failed;
    };
    if (!L_) return fail("script host closed");
    const int status = lua_status(L_);
    // A name counts only on a thread with status 0 and an empty stack; a suspended one has status
    // LUA_YIELD and simply continues.
    if (!function.empty() && status == 0 && lua_gettop(L_) == 0) {
        lua_pushlstring(L_, function.data(), function.size());
        lua_rawget(L_, LUA_GLOBALSINDEX);
    }
    // lua_resume itself does not refuse a finished coroutine.
    if (status == 0 && lua_gettop(L_) == 0) return fail("cannot resume dead coroutine");
    if (status != 0 && status != LUA_YIELD) return fail("cannot resume dead coroutine");
    ThreadBusyScope busy(*this);
    int result;
    {
        ScriptCallScope call("(talk)");
        if (!call.entered()) return fail("C stack overflow");
        result = lua_resume(L_, 0);
    }
    if (result == LUA_YIELD || result == 0) {
        // Yielded or returned values are dropped. A finished thread thus has status 0 and an empty
        // stack, so resuming it fails unless a function is named.
        lua_settop(L_, 0);
        return result == LUA_YIELD ? Resume::Yielded : Resume::Returned;
    }
    if (error && result == LUA_ERRMEM) {
        *error = scriptOutOfMemoryText();
    } else if (error) {
        // The coroutine's frames are still there: show where it failed.
        addTraceback(L_, 0);
        *error = scriptErrorText(L_, -1);
    }
    return Resume::Failed;
}
