#pragma once
// Where the scripts' LOG and _ALERT write: the program's debugger output.
// On this platform that is standard output, flushed at once and
// unprefixed, so a headless run's log can be read by tests and modders;
// fatal reports go to standard error.

#include <cstddef>

void writeDebuggerOutput(const char* text, size_t length);
