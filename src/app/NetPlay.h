#pragma once
// A network game run by the frame loop: the session opened from the
// command line, the hooks that exchange buttons and state hashes, and how
// the run ended.

#include "app/Game.h"

#include <memory>
#include <string>

class NetSession;

// Exit statuses of a network game that did not end in step (5 is taken by an
// unsaved ranking).
constexpr int kPartnerLeftStatus = 6;
constexpr int kApartStatus = 7;

class NetPlay {
public:
    NetPlay();
    ~NetPlay();

    // Host ("PORT" or "ADDR:PORT") or join ("ADDR:PORT"); the host starts
    // listening at once and prints its port.
    bool open(const std::string& hostAt, const std::string& joinAt, std::string& error);
    // The hooks of a game at `stage` from `seed` (the host's; the guest takes
    // the host's seed and play settings). `startGame` starts it once the
    // partner is there.
    void install(RunOptions& options, const std::string& stage, uint32_t seed, bool extra,
        std::function<bool()> startGame);
    // After the run: leaves, says how it ended; the exit status (0 a game
    // that ended in step, kPartnerLeftStatus, kApartStatus).
    int finish(long lastFrame);
    // The input delay of the network game running, 0 when none runs.
    static int runningDelay();

private:
    std::unique_ptr<NetSession> session;
    std::string joinAddress;
    uint16_t joinPort = 0;
    bool waitingShown = false;
    int lastWaitDrawn = 0;
    int ended = 0;
};
