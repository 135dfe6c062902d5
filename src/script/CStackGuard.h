#pragma once
// How much C stack the calling thread has left. Lua functions written in C
// that call back into Lua (string.gsub with a function, coroutine resumes)
// nest on the C stack, which Lua's own stack limit does not bound; they ask
// here before going deeper and raise a Lua error instead of overflowing.

#include <cstddef>

// Bytes between the caller's frame and the end of its thread's stack, or a
// very large number when the stack's extent cannot be learned.
size_t cStackLeft();

// Room kept free below every guarded call: enough for the deepest engine
// call chain plus the sanitizers' larger frames.
constexpr size_t kCStackReserve = 1024 * 1024;
