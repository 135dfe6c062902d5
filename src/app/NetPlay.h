#pragma once
// A network game opened from the headless runner's command line: the
// session, and the run's hooks that wait for the partner and exchange
// buttons and state hashes.

#include "app/Game.h"
#include "app/NetGame.h"

#include <cstdint>
#include <functional>
#include <string>

class NetPlay : public NetGame {
public:
    NetPlay();

    // Host ("PORT" or "ADDR:PORT") or join ("ADDR:PORT"); the host starts
    // listening at once and prints its port.
    bool open(const std::string& hostAt, const std::string& joinAt, std::string& error);
    // The hooks of a game at `stage` from `seed` (the host's; the guest takes
    // the host's seed and play settings). `startGame` starts it once the
    // partner is there.
    void install(RunOptions& options, const std::string& stage, uint32_t seed, bool extra,
        std::function<bool()> startGame);

private:
    std::string joinAddress;
    uint16_t joinPort = 0;
};
