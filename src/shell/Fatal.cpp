#include "shell/Fatal.h"

#include "platform/Kit.h"

#include <cstdio>
#include <cstdlib>

namespace {
FatalHandler fatalHandler;
}

void setFatalHandler(FatalHandler handler)
{
    fatalHandler = std::move(handler);
}

void fatalError(const char* caption, const char* text)
{
    if (fatalHandler) fatalHandler(caption, text);
    ShowMessageBox(caption, text, true);
    std::fflush(stdout);
    std::fflush(stderr);
    // No orderly shutdown: a fatal end leaves at once, as the game always has.
    std::_Exit(kFatalExitCode);
}
