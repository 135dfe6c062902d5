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
    // A game the lobby started: the session it linked and started.
    explicit NetPlay(std::unique_ptr<NetSession> started);
    ~NetPlay();

    // Host ("PORT" or "ADDR:PORT") or join ("ADDR:PORT"); the host starts
    // listening at once and prints its port.
    bool open(const std::string& hostAt, const std::string& joinAt, std::string& error);
    // The hooks of a game at `stage` from `seed` (the host's; the guest takes
    // the host's seed and play settings). `startGame` starts it once the
    // partner is there.
    void install(RunOptions& options, const std::string& stage, uint32_t seed, bool extra,
        std::function<bool()> startGame);
    // The pieces of the hooks, for a game started from the lobby (whose
    // frame 1 is the game's first). exchange() false: the game ended here
    // (ended() says why).
    bool exchange(long frame, unsigned bits[2]);
    void drawFigures() const;
    void afterPass(long frame);
    int ended() const { return endStatus; }
    int localPlayer() const;
    // Why the partner is gone ("partner left", ...); empty while it plays.
    std::string endMessage() const;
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
    int endStatus = 0;
};
