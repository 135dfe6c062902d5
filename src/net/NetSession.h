#pragma once
// A network game's session over ENet: one host, one guest, nobody else.
// The host is player 1 and chooses the game; the guest takes its settings.
// Every wait here is bounded: a peer that stops answering is dropped by
// ENet's timeout (a few seconds) and no call blocks longer than that.

#include "net/Lockstep.h"
#include "net/NetMessage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

constexpr uint16_t kNetDefaultPort = 7610;
// ENet drops a silent peer after kNetPeerTimeoutMs; a peer that answers
// only now and then (a link losing many packets) keeps up to kNetPeerLossyTimeoutMs.
constexpr int kNetPeerTimeoutMs = 5000;
constexpr int kNetPeerLossyTimeoutMs = 10000;

// What arrived and was not used; a peer is untrusted input.
struct NetCounters {
    uint64_t messages = 0;  // accepted
    uint64_t malformed = 0; // failed to parse
    uint64_t oversized = 0; // larger than any message
    uint64_t stale = 0;     // copies and older input runs
    uint64_t outOfOrder = 0; // a run after a hole, a hash out of turn
    uint64_t refused = 0;   // conflicting or too far ahead, a second hello, a message in the wrong phase
    uint64_t strangers = 0; // connections beyond the one peer
    uint64_t bytesSent = 0;     // our messages
    uint64_t bytesReceived = 0;
    uint64_t wireSent = 0;      // UDP payload with ENet's own headers, acknowledgements and pings
    uint64_t wireReceived = 0;
};

enum class NetStep {
    ready,    // both buttons of the frame are known
    left,     // the partner left, timed out or was lost
    apart,    // the state hashes disagree (apartFrame())
};

struct NetSessionState;

class NetSession {
public:
    NetSession();
    ~NetSession(); // leaves (a bye) when still connected
    NetSession(const NetSession&) = delete;
    NetSession& operator=(const NetSession&) = delete;

    // Host: listens on `address` ("" = every interface) and `port` (0 = any
    // free one; port() tells which). Then accept() waits for the guest.
    bool host(const std::string& address, uint16_t port, std::string& error);
    uint16_t port() const;
    bool accept(const NetSettings& settings, const std::string& buildId, int timeoutMs, std::string& error);
    // Guest: connects and takes the host's settings. `stageKey` is the
    // guest's own choice of stage (0 = take the host's).
    bool join(const std::string& address, uint16_t port, const std::string& buildId, uint64_t stageKey,
        int timeoutMs, NetSettings& settings, std::string& error);

    // The lobby, a step at a time (no call here waits): the host listens
    // with host(), the guest starts connecting with startJoin(), and every
    // frame lobbyStep() says how far the two are. Once linked the host sends
    // its choice as it changes (the guest shows it) and starts the game with
    // startGame(); the guest's lobbyStep() then says started.
    bool startJoin(const std::string& address, uint16_t port, std::string& error);
    enum class Lobby { waiting, linked, started, failed };
    Lobby lobbyStep(const std::string& buildId, std::string& error);
    void sendChoice(const NetSettings& choice);
    // The host's latest choice, seen on the guest; false before the first.
    bool hostChoice(NetSettings& out) const;
    // Host, once linked: the game goes out and the guest takes it (a
    // bounded wait).
    bool startGame(const NetSettings& settings, int timeoutMs, std::string& error);
    // The game's settings once it started (the host's).
    const NetSettings& settings() const;

    bool isHost() const;
    int localPlayer() const { return isHost() ? 0 : 1; }
    int roundTripMs() const;
    int delay() const;

    // Before frame `frame` runs: this side's buttons go out, and the call
    // waits until both buttons of the frame are known. bits[0] is player
    // 1's. `waiting` is called now and then while it waits (milliseconds
    // waited so far); returning false gives up the game on this side.
    NetStep frameInputs(long frame, unsigned localBits, unsigned bits[2],
        const std::function<bool(int waitedMs)>& waiting = {});
    // The state hash after `frame`; a disagreement shows at the next frameInputs.
    void stateHash(uint32_t frame, uint64_t value);
    long apartFrame() const;
    // This side leaves: a bye, then a short bounded wait for it to go out.
    void leave(ByeReason reason, uint32_t frame);
    // Why the session ended, for the player ("partner left", ...).
    const std::string& endMessage() const;
    const NetCounters& counters() const;

private:
    std::unique_ptr<NetSessionState> s;
};

// Splits "ADDR:PORT" (a dotted IPv4 address: nothing is looked up); false
// for anything else. Port 0 (any free one) only where a host listens.
bool parseNetAddress(const std::string& text, std::string& address, uint16_t& port, bool portZero = false);
// The input delay in frames for a round trip in milliseconds.
int delayForRoundTrip(int roundTripMs);
