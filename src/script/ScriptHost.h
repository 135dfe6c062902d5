#pragma once
// A Lua state with the engine's functions registered in it. This header is
// free of Lua headers so that world/ and play/ can own and pass hosts.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct lua_State;
struct FunctionSet;
class ScriptThread;

class ScriptHost {
public:
    ~ScriptHost();
    ScriptHost(const ScriptHost&) = delete;
    ScriptHost& operator=(const ScriptHost&) = delete;

    lua_State* state() const { return L_; }

private:
    friend ScriptHost* createScriptHost(const FunctionSet& functions);
    friend class ScriptThread;
    friend ScriptThread* createScriptThread(ScriptHost& host);
    ScriptHost() = default;

    lua_State* L_ = nullptr;
    std::vector<ScriptThread*> threads_; // live threads, closed with the host
    std::shared_ptr<void> memory_;       // the allocator's account, when bounded
};

// Hosts created from now on may hold at most `bytes` of Lua memory (an
// allocation past it fails with Lua's "not enough memory"); 0 leaves them
// unbounded. The default is in script/ScriptMemory.h.
void setScriptMemoryLimit(size_t bytes);

// A new Lua state with the standard libraries, LOG and _ALERT, the
// replaced math.random, and `functions` registered as globals.
ScriptHost* createScriptHost(const FunctionSet& functions);
// Close the state. Threads still alive are cut loose (they fail every call).
void destroyScriptHost(ScriptHost* host);

// For owners that hold their host in a unique_ptr.
struct ScriptHostDeleter {
    void operator()(ScriptHost* host) const { destroyScriptHost(host); }
};

// Script files larger than this are refused (a sane stage is far smaller).
constexpr size_t kMaxScriptFileBytes = size_t{64} << 20;

// Read `path` whole, compile it as one chunk named by the path, and run it.
// A missing file or a syntax error is fatal; an error while the chunk runs
// is ignored (the globals defined before it stay). Returns true when the
// chunk ran to its end.
bool loadScriptFile(ScriptHost& host, const char* path);

// What a called function gave back (its first result, when one was wanted).
struct ScriptValue {
    enum Type : unsigned char { None,
        Nil,
        Boolean,
        Number,
        Other };
    Type type = None;
    bool boolean = false;
    double number = 0.0;
};

struct ScriptCallResult {
    bool failed = false;
    ScriptValue value;
};

// Look up the global `name`, call it protected with the numeric arguments,
// and leave the stack as it was found. On failure `error` (when given)
// receives the error message. Allocates nothing when the call succeeds.
ScriptCallResult callScriptFunction(lua_State* L, const char* name, const double* args, int argCount,
    bool wantResult, std::string* error);
ScriptCallResult callScriptFunction(ScriptHost& host, const char* name, const double* args, int argCount,
    bool wantResult, std::string* error);
// On a thread; a thread destroyed during its own call is freed afterwards.
ScriptCallResult callScriptFunction(ScriptThread& thread, const char* name, const double* args, int argCount,
    bool wantResult, std::string* error);

// Push the message handler every engine call into Lua runs under (it adds
// a short traceback to a string error) and answer its stack index.
int pushTracebackHandler(lua_State* L);
// Replace the string error on top of L's stack with it and a short
// traceback of L from `level`, when a script frame is there to show.
void addTraceback(lua_State* L, int level);

// The value at `index` as report text: strings and numbers as Lua shows
// them, anything else described by its type.
std::string scriptErrorText(lua_State* L, int index);
