// qtr_headless: the real game under SDL's dummy drivers, for tests,
// benchmarks and modders. Decides how the built-in bots press their
// players' keys; see the README for the options.

#include "app/HeadlessRunner.h"
#include "app/NetPlay.h"
#include "frontend/ScreenBot.h"
#include "shell/Input.h"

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
    if (!config.apiFile.empty()) return writeApiReference(config.apiFile);
    // The bots press their players' keys, so their input takes the same
    // road as a person's: through the screens around the play and the play.
    ScreenBot bots[2] = {ScreenBot(0, config.botSkill, config.seed), ScreenBot(1, config.botSkill, config.seed)};
    for (ScreenBot& bot : bots) {
        bot.wantsExtra = config.extra && config.stageScript.empty();
        bot.lobbyRole = config.lobby.empty() ? 0 : config.lobby == "host" ? 1 : 2;
        bot.leaveOnlineAfter = config.leaveAfter;
    }
    bool botFor[2] = {config.bots.find('1') != std::string::npos, config.bots.find('2') != std::string::npos};
    KeyOverlay overlay;
    if (!config.bots.empty())
        overlay = [&](long, unsigned char keys[256]) {
            for (int p = 0; p < 2; ++p) {
                const PlayerInput* in = playerInput(p);
                if (!botFor[p] || !in) continue;
                bots[p].lag = NetPlay::runningDelay();
                bool held[kButtonCount];
                bots[p].decide(held);
                for (int b = 0; b < kButtonCount; ++b)
                    if (held[b] && in->keyCode[b] >= 0 && in->keyCode[b] < 256) keys[in->keyCode[b]] = 1;
                if (bots[p].escapeNow) keys[1] = 1; // Escape
            }
        };
    return runHeadless(config, overlay);
}
