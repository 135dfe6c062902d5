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

// The traceback handler's slot in the registry, taken before anything else
// uses the registry (luaL_ref then counts on from it). An integer slot is
// the cheapest fetch there is, and fetching allocates nothing.
constexpr int kTracebackSlot = 1;

// Frames of a traceback a report shows; a modder needs where it failed and
// what called it, not the whole chain.
constexpr int kTracebackFrames = 6;

bool hasScriptFrame(lua_State* L, int level)
{
    lua_Debug ar;
    for (; lua_getstack(L, level, &ar); ++level) {
        if (!lua_getinfo(L, "Sl", &ar)) continue;
        if (ar.currentline > 0) return true;
    }
    return false;
}

// The message handler of every engine call into Lua: a string error gets
// a short traceback appended. An error with no script frame under it (an
// event function that is not defined) keeps its bare message; other error
// objects pass through untouched.
int tracebackHandler(lua_State* L)
{
    addTraceback(L, 1);
    return 1;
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
    lua_pushcfunction(L, tracebackHandler);
    lua_rawseti(L, LUA_REGISTRYINDEX, kTracebackSlot);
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

void addTraceback(lua_State* L, int level)
{
    if (lua_type(L, -1) != LUA_TSTRING || !hasScriptFrame(L, level)) return;
    size_t messageLength = 0;
    const char* message = lua_tolstring(L, -1, &messageLength);
    if (std::string_view(message, messageLength).find("\nstack traceback:") != std::string_view::npos) {
        // Raised again from a coroutine's resume (the kit's tasks): the
        // message already holds the frames inside the coroutine, where it
        // failed. The frames that resumed it follow them, under one heading.
        luaL_traceback(L, L, nullptr, level);
        size_t outerLength = 0;
        const char* outer = lua_tolstring(L, -1, &outerLength);
        std::string_view frames(outer, outerLength);
        const size_t first = frames.find('\n');
        frames = first == std::string_view::npos ? std::string_view() : frames.substr(first);
        // The error() that raised it again says nothing to a modder.
        constexpr std::string_view reraise = "\n\t[C]: in function 'error'";
        if (frames.substr(0, reraise.size()) == reraise) frames.remove_prefix(reraise.size());
        std::string joined(message, messageLength);
        joined.append(frames.data(), frames.size());
        lua_pop(L, 2);
        lua_pushlstring(L, joined.data(), joined.size());
    } else {
        luaL_traceback(L, L, message, level);
        lua_remove(L, -2);
    }
    // Cut to the first few frames.
    size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    const std::string_view all(text, length);
    const size_t head = all.find("\nstack traceback:");
    if (head == std::string_view::npos) return;
    size_t end = head + 1;
    for (int line = 0; line <= kTracebackFrames; ++line) {
        end = all.find('\n', end);
        if (end == std::string_view::npos) return; // short enough already
        ++end;
    }
    std::string cut(all.substr(0, end));
    cut += "\t...";
    lua_pop(L, 1);
    lua_pushlstring(L, cut.data(), cut.size());
}

int pushTracebackHandler(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, kTracebackSlot);
    return lua_gettop(L);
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
    const int handler = pushTracebackHandler(L);
    lua_pushstring(L, name);
    lua_rawget(L, LUA_GLOBALSINDEX);
    for (int i = 0; i < argCount; ++i) lua_pushnumber(L, args[i]);
    const int status = lua_pcall(L, argCount, wantResult ? 1 : 0, handler);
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
    if (file.status == FileRead::TooLarge) {
        reportHostFailure(std::string(path) + ": file too large");
        return false;
    }
    if (!file.ok()) {
        std::string text = "ファイル ";
        text += path;
        text += " が見つかりませんでした";
        // A modder's editor may be between writing and renaming the file.
        if (catchScriptError(text)) return false;
        fatalError("error", text.c_str());
    }
    const std::vector<uint8_t>& bytes = file.bytes;

    lua_State* L = host.state();
    StackGuard stack(L);
    if (luaL_loadbufferx(L, reinterpret_cast<const char*>(bytes.data()), bytes.size(), path, "t") != 0) {
        reportHostFailure(scriptErrorText(L, -1));
        return false;
    }
    const int chunk = lua_gettop(L);
    pushTracebackHandler(L);
    lua_insert(L, chunk);
    const int handler = chunk;
    ScriptCallScope call(path);
    if (!call.entered()) return false;
    const int status = lua_pcall(L, 0, 0, handler);
    if (status == 0) return true;
    // A failing chunk is forgiven, but not one that ran out of memory: the
    // stage would go on without half of itself.
    if (status == LUA_ERRMEM) {
        reportHostError(std::string(path) + ": " + scriptOutOfMemoryText());
        return false;
    }
    // The run goes on without the rest of the chunk, as it always has; the
    // modder still learns why functions below the failure are missing.
    AppLog(("script error while loading (ignored): " + scriptErrorText(L, -1)).c_str());
    return false;
}
