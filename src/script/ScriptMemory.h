#pragma once
// How much Lua memory one script host may hold. A stage that floods memory
// (with the collector stopped, a few seconds reach gigabytes) meets the
// limit as Lua's "not enough memory"; an engine call that fails so ends the
// game with scriptOutOfMemoryText() instead of the process being killed.

#include <cstddef>
#include <string>

constexpr size_t kScriptMemoryLimit = size_t{256} << 20;

// "out of memory (a script may hold at most 256 MiB)", for the limit in force.
std::string scriptOutOfMemoryText();
