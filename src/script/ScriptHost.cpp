#include "script/ScriptHost.h"

#include "platform/Kit.h"
#include "script/Binding.h"
#include "script/FunctionSetCheck.h"
#include "script/ScriptErrors.h"
#include "script/ScriptLibraries.h"
#include "script/ScriptMemory.h"
#include "script/ScriptScopes.h"
#include "script/ScriptThread.h"
#include "script/ScriptWatchdog.h"
#include "shell/Fatal.h"
#include "shell/FileIO.h"
#include "shell/ScriptFiles.h"

#include <cstdlib>
#include <lua.hpp>
#include <memory>
#include <vector>

namespace {
size_t memoryLimit = kScriptMemoryLimit;

// Per state: the bytes it holds now and its limit.
struct MemoryAccount {
    size_t used = 0;
    size_t limit = 0;
};

void* boundedAlloc(void* ud, void* block, size_t oldSize, size_t newSize)
{
    auto* account = static_cast<MemoryAccount*>(ud);
    if (newSize == 0) {
        if (block) account->used -= oldSize;
        std::free(block);
        return nullptr;
    }
    const size_t before = block ? oldSize : 0;
    if (newSize > before && account->used - before + newSize > account->limit) return nullptr;
    void* grown = std::realloc(block, newSize);
    if (grown) account->used = account->used - before + newSize;
    return grown;
}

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
    if (!L_) return;
    // Closing runs the scripts' __gc metamethods: the watchdog times them
    // like any other script code.
    // Code that keeps what scripts could change looks again after it.
    countScriptRun();
    const bool timed = enterScriptCall("__gc");
    lua_close(L_);
    if (timed) leaveScriptCall();
}

void setScriptMemoryLimit(size_t bytes)
{
    memoryLimit = bytes;
}

ScriptHost* createScriptHost(const FunctionSet& functions)
{
    // A broken set is reported before there is a state to lose.
    checkFunctionSet(functions);
    std::unique_ptr<MemoryAccount> account;
    lua_State* L = nullptr;
    if (memoryLimit > 0) {
        account = std::make_unique<MemoryAccount>();
        account->limit = memoryLimit;
        L = lua_newstate(boundedAlloc, account.get());
    } else {
        L = luaL_newstate();
    }
    if (!L) fatalError("LuaQTR", "not enough memory");
    lua_atpanic(L, onPanic);
    openHostLibraries(L);
    registerFunctionSet(L, functions);
    ensureScriptWatchdog();
    recountScriptData();
    auto* host = new ScriptHost;
    host->L_ = L;
    host->memory_ = std::move(account);
    return host;
}

void destroyScriptHost(ScriptHost* host)
{
    delete host;
}

std::string scriptOutOfMemoryText()
{
    return "out of memory (a script may hold at most " + std::to_string(memoryLimit >> 20) + " MiB)";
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
    ScriptCallScope call(name);
    if (!call.entered()) {
        result.failed = true;
        if (error) *error = "C stack overflow";
        return result;
    }
    StackGuard stack(L);
    if (argCount > LUA_MINSTACK - 2) lua_checkstack(L, argCount + 2);
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
    for (int i = 0; i < argCount; ++i) lua_pushnumber(L, args[i]);
    const int status = lua_pcall(L, argCount, wantResult ? 1 : 0, 0);
    if (status != 0) {
        result.failed = true;
        if (error) *error = status == LUA_ERRMEM ? scriptOutOfMemoryText() : scriptErrorText(L, -1);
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
    const FileRead file = readRegularFile(NormalizePath(path), kMaxScriptFileBytes, true);
    if (file.status == FileRead::TooLarge) reportHostError(std::string(path) + ": file too large");
    if (!file.ok()) {
        std::string text = "ファイル ";
        text += path;
        text += " が見つかりませんでした";
        fatalError("error", text.c_str());
    }
    const std::vector<uint8_t>& bytes = file.bytes;

    lua_State* L = host.state();
    StackGuard stack(L);
    if (luaL_loadbufferx(L, reinterpret_cast<const char*>(bytes.data()), bytes.size(), path, "t") != 0) {
        std::string message = scriptErrorText(L, -1);
        reportHostError(message);
    }
    ScriptCallScope call(path);
    if (!call.entered()) return false;
    // A failing chunk is forgiven, but not one that ran out of memory: the
    // stage would go on without half of itself.
    const int status = lua_pcall(L, 0, 0, 0);
    if (status == LUA_ERRMEM) reportHostError(std::string(path) + ": " + scriptOutOfMemoryText());
    return status == 0;
}
