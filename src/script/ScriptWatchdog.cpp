#include "script/ScriptWatchdog.h"

#include "script/ScriptErrors.h"

#include <atomic>
#include <chrono>
#include <pthread.h>
#include <string_view>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace {
// Everything the watcher reads is a lock-free atomic, so process exit can
// never destroy state under it.
std::atomic<int> budgetMs{5000};
std::atomic<bool> inCall{false};
std::atomic<uint64_t> callSerial{0};
std::atomic<const char*> callName{nullptr};
std::atomic<pid_t> watcherPid{0};
// The processor clock of the thread in the call (set at each outermost call).
std::atomic<clockid_t> callClock{CLOCK_MONOTONIC};
std::atomic<bool> haveCallClock{false};

// Main thread only.
int depth = 0;
uint64_t serial = 0;

// Deep enough for any sane script, shallow enough for the C stack: attach
// inside attach inside ... would otherwise recurse without limit.
constexpr int kMaxDepth = 160;

int64_t clockMs(clockid_t clock)
{
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return -1;
    return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Processor time of the thread in the call; without its clock, plain time.
int64_t callCpuMs()
{
    return haveCallClock.load(std::memory_order_relaxed) ? clockMs(callClock.load(std::memory_order_relaxed))
                                                          : clockMs(CLOCK_MONOTONIC);
}

void watch()
{
    uint64_t seen = ~uint64_t{0};
    int64_t wallSince = clockMs(CLOCK_MONOTONIC), cpuSince = callCpuMs();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const int budget = budgetMs.load(std::memory_order_relaxed);
        const uint64_t s = callSerial.load(std::memory_order_relaxed);
        if (budget <= 0 || !inCall.load(std::memory_order_relaxed) || s != seen) {
            seen = s;
            wallSince = clockMs(CLOCK_MONOTONIC);
            cpuSince = callCpuMs();
            continue;
        }
        const int64_t cpu = callCpuMs();
        if (scriptCallOverBudget(cpu < 0 ? 0 : cpu - cpuSince, clockMs(CLOCK_MONOTONIC) - wallSince, budget)) {
            const char* name = callName.load(std::memory_order_relaxed);
            reportEventError(name ? std::string_view(name) : std::string_view("?"), "script timed out");
        }
    }
}

void startWatcher()
{
    // After a fork (test death tests) the child has no watcher thread yet.
    const pid_t self = getpid();
    if (watcherPid.load() == self) return;
    watcherPid.store(self);
    std::thread(watch).detach();
}
} // namespace

bool scriptCallOverBudget(int64_t cpuMs, int64_t wallMs, int budgetMs)
{
    if (budgetMs <= 0) return false;
    return cpuMs >= budgetMs || wallMs >= static_cast<int64_t>(budgetMs) * kWallBudgetFactor;
}

void setScriptWatchdogBudget(int milliseconds)
{
    budgetMs.store(milliseconds < 0 ? 0 : milliseconds);
    if (milliseconds > 0) startWatcher();
}

int scriptWatchdogBudget()
{
    return budgetMs.load();
}

bool enterScriptCall(const char* name)
{
    if (depth >= kMaxDepth) return false;
    if (depth++ == 0) {
        clockid_t clock;
        if (pthread_getcpuclockid(pthread_self(), &clock) == 0) {
            callClock.store(clock, std::memory_order_relaxed);
            haveCallClock.store(true, std::memory_order_relaxed);
        }
        callName.store(name, std::memory_order_relaxed);
        callSerial.store(++serial, std::memory_order_relaxed);
        inCall.store(true, std::memory_order_relaxed);
    }
    return true;
}

void leaveScriptCall()
{
    if (depth > 0 && --depth == 0) inCall.store(false, std::memory_order_relaxed);
}

int scriptCallDepth()
{
    return depth;
}

uint64_t scriptRunCount()
{
    return serial;
}

void countScriptRun()
{
    ++serial;
}

// Hosts call this when they are created, so the watcher runs only in
// programs that run scripts.
void ensureScriptWatchdog()
{
    if (budgetMs.load() > 0) startWatcher();
}
