#include "script/DebuggerOutput.h"

#include <cstdio>

void writeDebuggerOutput(const char* text, size_t length)
{
    std::fwrite(text, 1, length, stdout);
    // Unbuffered as a debugger's output is: a run that ends in a fatal
    // error or is killed keeps every line written before.
    std::fflush(stdout);
}
