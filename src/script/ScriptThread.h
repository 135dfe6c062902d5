#pragma once
// A Lua thread of a host: its own call stack over the host's globals. Used
// by attached scripts as a separate stack and by talk events as a coroutine.

#include <string_view>

struct lua_State;
class ScriptHost;

class ScriptThread {
public:
    ScriptThread(const ScriptThread&) = delete;
    ScriptThread& operator=(const ScriptThread&) = delete;

    // Null once the host has been destroyed.
    lua_State* state() const { return L_; }
    ScriptHost* host() const { return host_; }

    enum class Resume { Yielded,
        Returned,
        Failed };
    // Run the thread as a coroutine up to its next yield. The first resume
    // passes `function`, the global to start; later ones pass an empty name.
    // A failed resume leaves the error text in `error` (when given).
    Resume resume(std::string_view function, std::string* error = nullptr);

    // Calls running on this thread right now (see destroyScriptThread).
    int busy() const { return busy_; }
    void enter() { ++busy_; }
    // Returns false when the thread was destroyed meanwhile and is now freed.
    bool leave();

private:
    friend ScriptThread* createScriptThread(ScriptHost& host);
    friend void destroyScriptThread(ScriptThread* thread);
    friend class ScriptHost;
    ScriptThread() = default;
    ~ScriptThread();
    void cutLoose();

    int busy_ = 0;
    bool doomed_ = false;

    ScriptHost* host_ = nullptr;
    lua_State* L_ = nullptr;
    int ref_ = -1; // the host's registry reference that keeps the thread alive
};

ScriptThread* createScriptThread(ScriptHost& host);
// Release the thread. A thread destroyed from inside one of its own calls
// (a script ending its own attachment) lives until that call returns.
void destroyScriptThread(ScriptThread* thread);

struct ScriptThreadDeleter {
    void operator()(ScriptThread* thread) const { destroyScriptThread(thread); }
};
