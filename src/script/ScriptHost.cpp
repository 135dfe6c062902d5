#include "script/ScriptHost.h"

#include "platform/Kit.h"
#include "script/Binding.h"
#include "script/ScriptErrors.h"
#include "script/ScriptLibraries.h"
#include "script/ScriptThread.h"
#include "script/ScriptWatchdog.h"
#include "shell/Fatal.h"

#include <cstdio>
#include <exception>
#include <lua.hpp>
#include <memory>
#include <sys/stat.h>

namespace {
// An error outside any protected call: nothing sensible can continue.
int onPanic(lua_State* L)
{
    reportHostError(scriptErrorText(L, -1));
}
} // namespace

ScriptHost::~ScriptHost()
{
    for (ScriptThread* t : threads_) t->cutLoose();
    threads_.clear();
    if (L_) {
        countScriptRun();
        lua_close(L_);
    }
}

ScriptHost* createScriptHost(const FunctionSet& functions)
{
    lua_State* L = luaL_newstate();
    if (!L) fatalError("LuaQTR", "not enough memory");
    lua_atpanic(L, onPanic);
    openHostLibraries(L);
    registerFunctionSet(L, functions);
    ensureScriptWatchdog();
    auto* host = new ScriptHost;
    host->L_ = L;
    return host;
}

void destroyScriptHost(ScriptHost* host)
{
    delete host;
}

std::string scriptErrorText(lua_State* L, int index)
{
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING || type == LUA_TNUMBER) {
        lua_pushvalue(L, index); // convert a copy, not the caller's slot
        size_t length = 0;
        const char* text = lua_tolstring(L, -1, &length);
        std::string result(text, length);
        lua_pop(L, 1);
        return result;
    }
    std::string result = "(error object is a ";
    result += lua_typename(L, type);
    result += " value)";
    return result;
}

ScriptCallResult callScriptFunction(lua_State* L, const char* name, const double* args, int argCount,
    bool wantResult, std::string* error)
{
    ScriptCallResult result;
    if (!L) {
        result.failed = true;
        if (error) *error = "script host closed";
        return result;
    }
    if (!enterScriptCall(name)) {
        result.failed = true;
        if (error) *error = "C stack overflow";
        return result;
    }
    const int top = lua_gettop(L);
    if (argCount > LUA_MINSTACK - 2) lua_checkstack(L, argCount + 2);
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
    for (int i = 0; i < argCount; ++i) lua_pushnumber(L, args[i]);
    const int status = lua_pcall(L, argCount, wantResult ? 1 : 0, 0);
    leaveScriptCall();
    if (status != 0) {
        result.failed = true;
        if (error) *error = scriptErrorText(L, -1);
    } else if (wantResult) {
        switch (lua_type(L, -1)) {
        case LUA_TNIL: result.value.type = ScriptValue::Nil; break;
        case LUA_TBOOLEAN:
            result.value.type = ScriptValue::Boolean;
            result.value.boolean = lua_toboolean(L, -1) != 0;
            break;
        case LUA_TNUMBER:
            result.value.type = ScriptValue::Number;
            result.value.number = lua_tonumber(L, -1);
            break;
        default: result.value.type = ScriptValue::Other; break;
        }
    }
    lua_settop(L, top);
    return result;
}

ScriptCallResult callScriptFunction(ScriptHost& host, const char* name, const double* args, int argCount,
    bool wantResult, std::string* error)
{
    return callScriptFunction(host.state(), name, args, argCount, wantResult, error);
}

bool loadScriptFile(ScriptHost& host, const char* path)
{
    if (!path) path = "";
    // Scripts name files with '\'; the chunk keeps the name as given.
    const std::string fsPath = NormalizePath(path);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(fsPath.c_str(), "rb"), std::fclose);
    struct stat info {};
    if (!file || fstat(fileno(file.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        std::string text = "ファイル ";
        text += path;
        text += " が見つかりませんでした";
        fatalError("error", text.c_str());
    }
    std::string bytes;
    try {
        bytes.resize(static_cast<size_t>(info.st_size));
    } catch (const std::exception&) {
        reportHostError("not enough memory");
    }
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
    file.reset();

    lua_State* L = host.state();
    const int top = lua_gettop(L);
    if (luaL_loadbufferx(L, bytes.data(), bytes.size(), path, "t") != 0) {
        std::string message = scriptErrorText(L, -1);
        lua_settop(L, top);
        reportHostError(message);
    }
    if (!enterScriptCall(path)) {
        lua_settop(L, top);
        return false;
    }
    const int status = lua_pcall(L, 0, 0, 0);
    leaveScriptCall();
    lua_settop(L, top);
    return status == 0;
}
