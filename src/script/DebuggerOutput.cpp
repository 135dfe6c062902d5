#include "script/DebuggerOutput.h"

#include <cstdio>

void writeDebuggerOutput(const char* text, size_t length)
{
    std::fwrite(text, 1, length, stderr);
}
