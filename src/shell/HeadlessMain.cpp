// qtr_headless: the real game under SDL's dummy drivers, for tests,
// benchmarks and modders. See the README for the options.

#include "platform/Kit.h"
#include "shell/Game.h"
#include "shell/HeadlessRunner.h"

#include <cstdio>

int main(int argc, char** argv)
{
    HeadlessConfig config;
    std::string error;
    if (!parseHeadlessArgs(argc, argv, config, error)) {
        if (config.showHelp) {
            std::fputs(headlessUsage(), stdout);
            return 0;
        }
        std::fprintf(stderr, "qtr_headless: %s\n%s", error.c_str(), headlessUsage());
        return 2;
    }
    return runHeadless(config);
}
