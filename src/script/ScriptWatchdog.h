#pragma once
// Ends a script that is stuck in one call. A background thread watches the
// engine's calls into Lua; one that does not return within the budget is
// reported like any other script error ("script timed out") and the game
// ends. The calling side only stores two words per top-level call.
//
// The budget is processor time of the thread running the script, so a busy
// machine (other programs, a sanitizer build) cannot end a sound script;
// a call that waits without running is ended after kWallBudgetFactor times
// the budget of plain time.

#include <cstdint>

constexpr int kWallBudgetFactor = 6;

// Whether a call that has used `cpuMs` of processor time over `wallMs` of
// plain time is over a budget of `budgetMs`.
bool scriptCallOverBudget(int64_t cpuMs, int64_t wallMs, int budgetMs);

// Budget in milliseconds for one call; 0 switches the watchdog off.
void setScriptWatchdogBudget(int milliseconds);
int scriptWatchdogBudget();

// Bracket every engine call into Lua (nesting is counted; the outermost
// call is the one timed). `name` must stay valid during the call.
// Returns false when the nesting is too deep to enter another call.
bool enterScriptCall(const char* name);
void leaveScriptCall();

// Nesting depth of engine calls into Lua right now (0 outside scripts).
int scriptCallDepth();

// Grows whenever script code may have run: each outermost engine call into
// Lua, and each host that closes (its finalizers run). Code that keeps what
// scripts could change compares it to know whether to look again.
uint64_t scriptRunCount();
void countScriptRun();

// Start the watcher thread if it is not running in this process.
void ensureScriptWatchdog();
