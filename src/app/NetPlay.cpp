/*
 * Connects a network game given on the command line to the hooks of a run. open comes first: it
 * starts hosting, or only stores the address to join. install then fills the run's options, and
 * the start-up hook meets the partner, settles seed and settings and starts the game; the other
 * hooks pass each frame on to NetGame. The hooks hold this object's address, so it must outlive
 * the run.
 */
#include "app/NetPlay.h"

#include "app/GameReplay.h"
#include "net/NetSession.h"
#include "shell/Settings.h"
#include "world/Random.h"

#include <cstdio>
#include <cstdlib>

namespace {

// How long the host waits for its partner to come.
constexpr int kAcceptTimeoutMs = 60000;
constexpr int kJoinTimeoutMs = 10000;

} // namespace

NetPlay::NetPlay() : NetGame(std::make_unique<NetSession>()) {}

bool NetPlay::open(const std::string& hostAt, const std::string& joinAt, std::string& error)
{
    // Nothing is connected yet; the start-up hook joins later. The comma expression sets the error
    // and yields false.
    if (!joinAt.empty()) return parseNetAddress(joinAt, joinAddress, joinPort) ? true : (error = "bad address " + joinAt, false);
    std::string address;
    uint16_t port = 0;
    if (!parseNetAddress(hostAt, address, port, true)) {
        // Text the address parser turns down is read as a bare port: "7000" would give port 7000
        // with an empty address.
        address.clear();
        port = static_cast<uint16_t>(std::strtol(hostAt.c_str(), nullptr, 10));
    }
    if (!session->host(address, port, error)) return false;
    netSay("hosting on port " + std::to_string(session->port()));
    return true;
}

void NetPlay::install(RunOptions& options, const std::string& stage, uint32_t seed, bool extra,
    std::function<bool()> startGame)
{
    options.record = true; // both sides keep the game
    // The arguments are captured by value because the hook runs after install has returned.
    options.afterStartup = [this, stage, seed, extra, startGame] {
        std::string error;
        NetSettings s;
        if (session->isHost()) {
            // The host fills the settings before accept; on the guest join fills the same
            // structure.
            s.seed = seed;
            s.extra = extra;
            s.expert = settings.expert ? 1 : 0;
            s.skipDemo = settings.skipDemo ? 1 : 0;
            s.stageKey = netStageKey(stage);
            if (!session->accept(s, gameBuildId(), kAcceptTimeoutMs, error)) {
                std::fprintf(stderr, "qtr_headless: %s\n", error.c_str());
                return false;
            }
        } else {
            if (!session->join(joinAddress, joinPort, gameBuildId(), netStageKey(stage), kJoinTimeoutMs, s, error)) {
                std::fprintf(stderr, "qtr_headless: %s\n", error.c_str());
                return false;
            }
            // The host's game, as the host plays it (kept in memory only).
            seedRandom(s.seed);
            settings.expert = s.expert;
            settings.skipDemo = s.skipDemo;
        }
        start();
        netSay("partner joined: round trip " + std::to_string(session->roundTripMs()) + " ms, delay " +
            std::to_string(session->delay()) + " frames");
        // Comes last, since the game must start from the agreed seed and settings; its result
        // becomes the hook's.
        return startGame();
    };
    options.exchangeInput = [this](long frame, unsigned bits[2]) { return exchange(frame, bits); };
    options.drawOnTop = [this](long) { drawFigures(); };
    options.afterPass = [this](long frame) { afterPass(frame); };
}

