#pragma once
// The game's fatal end: show the message (a box, or standard error when
// there is no display) and leave the process with a non-zero status.

#include <functional>

[[noreturn]] void fatalError(const char* caption, const char* text);

// Tests replace the end of the process; the handler must not return
// (it throws, or exits itself). Pass nullptr to restore the default.
using FatalHandler = std::function<void(const char* caption, const char* text)>;
void setFatalHandler(FatalHandler handler);

constexpr int kFatalExitCode = 1;
