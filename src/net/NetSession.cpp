/*
 * Runs one two-player connection over ENet, from the handshake to the last frame. The handshake
 * goes hello, settings, ready, either in the blocking accept() and join() or step by step through
 * lobbyStep() and startGame(); its end creates the Lockstep that pairs both sides' buttons. From
 * then on frameInputs() is called once per frame in order, and stateHash() compares the results.
 * Everything received passes through poll() and handle(), which only set flags and fill the
 * Lockstep in the shared state; the public methods act on those afterwards. Once `gone` is set it
 * stays set, so a new game needs a new session.
 */
#include "net/NetSession.h"

#include "platform/Kit.h"
#include "shell/Language.h"

#include <enet/enet.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr uint8_t kChannelControl = 0; // reliable: hello, settings, ready, hashes, bye
constexpr uint8_t kChannelInputs = 1;  // unreliable sequenced: inputs
constexpr int kChannels = 2;
// A wait longer than this for the partner's buttons means they came late.
constexpr int kLateMs = 17;
// Buttons go out again this often while waiting (their packet may be lost).
constexpr int kResendMs = 32;
// Beyond ENet's own timeout, in case a peer keeps the connection but sends nothing.
constexpr int kInputWaitLimitMs = kNetPeerLossyTimeoutMs + 2000;

// Counts the sessions using ENet, which is started and stopped once per process. It is a plain
// int, so sessions have to be created and destroyed on one thread.
int enetUsers = 0;

bool enetUp()
{
    // A failed start leaves the count at 0, so the next session tries again.
    if (enetUsers == 0 && enet_initialize() != 0) return false;
    ++enetUsers;
    return true;
}

void enetDown()
{
    if (enetUsers > 0 && --enetUsers == 0) enet_deinitialize();
}

} // namespace

struct NetSessionState {
    bool up = false;
    ENetHost* host = nullptr;
    // On the joining side this is set as soon as the attempt begins; `connected` tells whether it
    // was answered.
    ENetPeer* peer = nullptr;
    bool isHost = false;
    bool connected = false;
    bool gone = false;      // disconnected, timed out or said bye
    bool byeReceived = false;
    ByeReason byeReason = ByeReason::left;
    uint32_t byeFrame = 0;
    bool versionMismatch = false;
    std::string peerBuild;
    bool gotHello = false;
    bool gotSettings = false;
    bool gotReady = false;
    NetSettings settings;
    bool helloSent = false;
    bool linked = false;  // hellos exchanged and agreed (the lobby)
    bool started = false; // the lobby's game started
    bool gotChoice = false;
    NetSettings choice;
    int rtt = 0;
    // A placeholder that start() replaces. Buttons received before that are lost with it, but they
    // were never acknowledged, so the partner sends them again.
    Lockstep lock {1};
    // The first frame where the hashes disagreed, 0 while none did.
    long apart = 0;
    // Far enough back that the very first late frame may already raise the delay.
    long lastGrowth = -1000;
    std::string endMessage;
    NetCounters counters;

    void send(const std::vector<uint8_t>& bytes, uint8_t channel, bool reliable)
    {
        // Empty bytes mean that the encoder refused the message.
        if (!peer || gone || bytes.empty()) return;
        ENetPacket* p = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
        if (!p) return;
        // ENet takes over the packet only when sending succeeds; otherwise it has to be freed
        // here.
        if (enet_peer_send(peer, channel, p) != 0) enet_packet_destroy(p);
        else counters.bytesSent += bytes.size();
    }
    void sendMessage(const NetMessage& m) { send(encodeNetMessage(m), kChannelControl, true); }

    void sendInputs()
    {
        // Repeats everything the partner has not acknowledged, so a lost packet is made good by
        // the next one. With peerAck 10 and localEnd 14, frames 11 to 14 go out. At most 64 frames
        // fit, and the oldest go first because the partner cannot use frames after a hole.
        const long from = lock.peerAck() + 1;
        const long to = std::min<long>(lock.localEnd(), from + kNetMaxInputsPerMessage - 1);
        if (to < from) return;
        NetMessage m;
        m.type = NetType::inputs;
        m.ack = static_cast<uint32_t>(std::max(0L, lock.remoteEnd()));
        m.first = static_cast<uint32_t>(from);
        for (long f = from; f <= to; ++f) m.bits.push_back(static_cast<uint8_t>(lock.local(f)));
        send(encodeNetMessage(m), kChannelInputs, false);
        // Sends at once instead of at the next poll, which would cost part of the delay.
        enet_host_flush(host);
    }

    void handle(const uint8_t* data, size_t size)
    {
        counters.bytesReceived += size;
        if (size > kNetMaxMessageBytes) {
            ++counters.oversized;
            return;
        }
        NetMessage m;
        const NetParse parsed = decodeNetMessage(data, size, m);
        if (parsed != NetParse::ok) {
            // Counts only before the hello; once a partner has identified itself, a stray packet
            // cannot turn it into a version mismatch.
            if (parsed == NetParse::otherVersion && !gotHello) versionMismatch = true;
            ++counters.malformed;
            return;
        }
        // Ends up in `messages` or `refused`; the cases that return early have counted themselves
        // elsewhere.
        bool used = true;
        switch (m.type) {
        case NetType::hello:
            if (gotHello) used = false;
            else gotHello = true, peerBuild = m.buildId;
            break;
        case NetType::settings:
            // Only the guest takes settings, and only the first ones, so the game cannot change
            // after it was agreed.
            if (isHost || gotSettings) used = false;
            else gotSettings = true, settings = m.settings;
            break;
        case NetType::choice:
            // Unlike settings, a choice may come repeatedly and the latest one counts, until the
            // settings fix the game.
            if (isHost || gotSettings) used = false;
            else gotChoice = true, choice = m.settings;
            break;
        case NetType::ready:
            if (!isHost || gotReady) used = false;
            else gotReady = true;
            break;
        case NetType::inputs: {
            if (!gotHello) {
                used = false;
                break;
            }
            // The acknowledgement is used even when the buttons in the same message turn out to be
            // stale or to leave a gap.
            lock.peerHas(m.ack);
            switch (lock.acceptRemote(m.first, m.bits.data(), static_cast<int>(m.bits.size()))) {
            case RemoteInputs::accepted: break;
            // Stale runs and gaps are expected with repeated and lost packets, so they have
            // counters of their own. Buttons too far ahead or in conflict with held ones count as
            // refused.
            case RemoteInputs::stale: ++counters.stale; return;
            case RemoteInputs::gap: ++counters.outOfOrder; return;
            case RemoteInputs::tooFar:
            case RemoteInputs::conflict: used = false; break;
            }
            break;
        }
        case NetType::hash: {
            bool accepted = false;
            const long at = lock.remoteHash(m.frame, m.value, accepted);
            // Keeps the first disagreement; later frames differ only as a consequence.
            if (at && !apart) apart = at;
            if (!accepted) {
                ++counters.outOfOrder;
                return;
            }
            break;
        }
        case NetType::bye:
            // The first bye decides the reason shown. `gone` is set without waiting for ENet's
            // disconnect, so the waiting loops stop right away.
            if (!byeReceived) {
                byeReceived = true;
                byeReason = m.reason;
                byeFrame = m.frame;
            }
            gone = true;
            break;
        }
        if (used) ++counters.messages;
        else ++counters.refused;
    }

    // Handles what arrived, waiting up to waitMs for the first event.
    void poll(int waitMs)
    {
        if (!host) return;
        ENetEvent ev;
        int wait = std::max(0, waitMs);
        while (enet_host_service(host, &ev, static_cast<enet_uint32>(wait)) > 0) {
            // Only the first event is waited for; the rest of the queue is then drained without
            // sleeping.
            wait = 0;
            switch (ev.type) {
            case ENET_EVENT_TYPE_CONNECT:
                if (peer && ev.peer != peer) {
                    // One partner only.
                    ++counters.strangers;
                    // Frees the slot at once and raises no disconnect event here, so the real
                    // partner is unaffected.
                    enet_peer_disconnect_now(ev.peer, 0);
                } else {
                    peer = ev.peer;
                    connected = true;
                    enet_peer_timeout(peer, 32, kNetPeerTimeoutMs, kNetPeerLossyTimeoutMs);
                    // ENet thins unreliable packets when the round trip wavers; a
                    // thinned input stream only makes both sides wait.
                    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                        ENET_PEER_PACKET_THROTTLE_SCALE, 0);
                }
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                if (ev.peer == peer) {
                    gone = true;
                    // ENet reuses its peer slots, so the pointer must not be kept after a
                    // disconnect.
                    peer = nullptr;
                }
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                if (ev.peer == peer) handle(ev.packet->data, ev.packet->dataLength);
                else ++counters.strangers;
                // A received packet belongs to the receiver, whoever sent it. It is freed right
                // after handle(), which therefore must not keep pointers into it.
                enet_packet_destroy(ev.packet);
                break;
            case ENET_EVENT_TYPE_NONE: break;
            }
        }
        // Totals kept by ENet, including its own headers and resends, unlike bytesSent and
        // bytesReceived.
        counters.wireSent = host->totalSentData;
        counters.wireReceived = host->totalReceivedData;
    }

    // Polls until `done` holds, the peer is gone or the time is up.
    template <class Done> bool waitFor(Done done, int timeoutMs)
    {
        const int start = NowMillis();
        // `done` is tested before `gone`, so an answer that arrives in the same poll as the
        // partner's bye still counts. With a timeout of 0 nothing is polled.
        while (!done()) {
            if (gone) return false;
            const int elapsed = NowMillis() - start;
            if (elapsed >= timeoutMs) return false;
            // Short slices let the condition be tested again soon, and the last slice is cut to
            // the time left.
            poll(std::min(10, timeoutMs - elapsed));
        }
        return true;
    }

    // Refusing goes through leave(ByeReason::refused), which tells the partner.
    bool checkHello(const std::string& buildId, std::string& error)
    {
        // Tested first because peerBuild is still empty when the hello could not be read.
        if (versionMismatch) {
            error = tr("the partner runs another version of the game", "相手は別のバージョンのゲームです");
            return false;
        }
        if (peerBuild != buildId) {
            error = language == Language::Japanese ? "相手のビルドは " + peerBuild + "、こちらは " + buildId + " です"
                                                  : "the partner runs build " + peerBuild + ", this is build " + buildId;
            return false;
        }
        return true;
    }

    std::string byeText() const
    {
        // Meaningful only after byeReceived, since byeReason starts out as `left`.
        switch (byeReason) {
        case ByeReason::refused:
            return tr("the partner runs another build or version of the game", "相手は別のビルドかバージョンのゲームです");
        case ByeReason::otherGame: return tr("the partner chose another game", "相手は別のゲームを選びました");
        case ByeReason::apart: return "the two games went apart at frame " + std::to_string(byeFrame);
        case ByeReason::left: break;
        }
        return tr("partner left", "相手が抜けました");
    }

    // The host's game goes out; the guest's ready starts it (the time it
    // took is the first round trip).
    bool sendGame(const NetSettings& game, int timeoutMs, std::string& error)
    {
        NetMessage m;
        m.type = NetType::settings;
        m.settings = game;
        // Stored before the guest answers, so settings() returns this game even if the wait below
        // fails.
        settings = game;
        const int sent = NowMillis();
        sendMessage(m);
        enet_host_flush(host);
        if (!waitFor([&] { return gotReady; }, timeoutMs)) {
            error = byeReceived ? byeText() : tr("the partner did not take the game", "相手がゲームを受け取りませんでした");
            return false;
        }
        // The time includes how long the guest took to poll and answer, so it can only overstate
        // the network's share.
        start(NowMillis() - sent);
        return true;
    }

    // Begins the frame count afresh and has to run before the first frameInputs(). Each side works
    // out its own delay, and the two need not match.
    void start(int roundTrip)
    {
        rtt = roundTrip;
        lock = Lockstep(delayForRoundTrip(roundTrip));
    }
};

NetSession::NetSession() : s(std::make_unique<NetSessionState>())
{
    // A failure is only noted here; host() and startJoin() report it.
    s->up = enetUp();
}

NetSession::~NetSession()
{
    // The order matters: leave() still needs the host, and the library may stop only after the
    // host is destroyed. Saying goodbye can take about a second.
    if (s->peer && !s->gone) leave(ByeReason::left, 0);
    if (s->host) enet_host_destroy(s->host);
    if (s->up) enetDown();
}

bool NetSession::host(const std::string& address, uint16_t port, std::string& error)
{
    // The comma form used throughout sets the error text and then returns false.
    if (!s->up) return error = "the network library did not start", false;
    ENetAddress addr {};
    addr.host = ENET_HOST_ANY;
    addr.port = port;
    if (!address.empty() && enet_address_set_host_ip(&addr, address.c_str()) != 0)
        return error = "not an IPv4 address: " + address, false;
    // Two slots: the partner, and one to turn a third party away with.
    s->host = enet_host_create(&addr, 2, kChannels, 0, 0);
    if (!s->host) return error = "cannot listen on port " + std::to_string(port) + " (in use?)", false;
    // Well above the largest message of 76 bytes, so moderately oversized packets still reach
    // handle() and are counted there.
    s->host->maximumPacketSize = 1024;
    s->host->maximumWaitingData = 64 * 1024;
    s->isHost = true;
    return true;
}

uint16_t NetSession::port() const
{
    if (!s->host) return 0;
    ENetAddress addr {};
    // Asks the socket itself, because after a request for port 0 only the system knows which port
    // was chosen.
    if (enet_socket_get_address(s->host->socket, &addr) != 0) return s->host->address.port;
    return addr.port;
}

bool NetSession::accept(const NetSettings& settings, const std::string& buildId, int timeoutMs, std::string& error)
{
    if (!s->host || !s->isHost) return error = "not hosting", false;
    // `timeoutMs` covers only the wait for a connection; the hello and the ready each get the
    // lossy timeout after that.
    if (!s->waitFor([&] { return s->connected; }, timeoutMs)) return error = "no partner came", false;
    NetMessage hello;
    hello.type = NetType::hello;
    hello.buildId = buildId;
    s->sendMessage(hello);
    if (!s->waitFor([&] { return s->gotHello || s->versionMismatch; }, kNetPeerLossyTimeoutMs)) {
        error = s->byeReceived ? s->byeText() : "the partner did not say hello";
        return false;
    }
    if (!s->checkHello(buildId, error)) {
        // Tells the partner why, so that both players see a reason.
        leave(ByeReason::refused, 0);
        return false;
    }
    return s->sendGame(settings, kNetPeerLossyTimeoutMs, error);
}

bool NetSession::join(const std::string& address, uint16_t port, const std::string& buildId, uint64_t stageKey,
    int timeoutMs, NetSettings& settings, std::string& error)
{
    if (!startJoin(address, port, error)) return false;
    if (!s->waitFor([&] { return s->connected; }, timeoutMs))
        return error = "no answer from " + address + ":" + std::to_string(port), false;
    NetMessage hello;
    hello.type = NetType::hello;
    hello.buildId = buildId;
    // The host sends its settings only after it has read this hello, so the time until they arrive
    // contains a full round trip.
    const int sent = NowMillis();
    s->sendMessage(hello);
    enet_host_flush(s->host);
    // A hello of another build is answered at once: the host sends no settings then.
    const auto heard = [&] {
        // With matching builds the hello alone is not enough, because the settings are needed too.
        return (s->gotHello && (s->gotSettings || s->peerBuild != buildId)) || s->versionMismatch;
    };
    if (!s->waitFor(heard, kNetPeerLossyTimeoutMs)) {
        error = s->byeReceived ? s->byeText() : "the host did not answer the hello";
        return false;
    }
    const int roundTrip = NowMillis() - sent;
    if (!s->checkHello(buildId, error)) {
        leave(ByeReason::refused, 0);
        return false;
    }
    // A stageKey of 0 accepts whatever stage the host plays.
    if (stageKey && s->settings.stageKey != stageKey) {
        error = "the host plays another stage";
        leave(ByeReason::otherGame, 0);
        return false;
    }
    NetMessage ready;
    ready.type = NetType::ready;
    s->sendMessage(ready);
    enet_host_flush(s->host);
    settings = s->settings;
    // Nothing is polled between the ready and this call, so none of the host's buttons can land in
    // the Lockstep being replaced.
    s->start(roundTrip);
    return true;
}

bool NetSession::startJoin(const std::string& address, uint16_t port, std::string& error)
{
    if (!s->up) return error = "the network library did not start", false;
    ENetAddress addr {};
    if (enet_address_set_host_ip(&addr, address.c_str()) != 0) return error = "not an IPv4 address: " + address, false;
    addr.port = port;
    // Without an address ENet opens a client host on any free port, with a single slot for the one
    // connection it makes.
    s->host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!s->host) return error = "cannot open a network socket", false;
    s->host->maximumPacketSize = 1024;
    s->host->maximumWaitingData = 64 * 1024;
    // Only begins connecting. The answer comes as an event in a later poll(), so the caller has to
    // keep polling through waitFor() or lobbyStep().
    s->peer = enet_host_connect(s->host, &addr, kChannels, 0);
    if (!s->peer) return error = "cannot connect", false;
    return true;
}

NetSession::Lobby NetSession::lobbyStep(const std::string& buildId, std::string& error)
{
    // Meant to be called repeatedly: each call handles what has arrived and moves the handshake on
    // as far as it can without waiting. Only a refusal can block, for as long as leave() takes.
    if (s->started) return Lobby::started;
    if (!s->host) return error = "not connected", Lobby::failed;
    s->poll(0);
    if (s->gone) {
        // Without a bye, `connected` separates a partner who dropped out from a host that never
        // answered.
        error = s->byeReceived ? s->byeText()
              : s->connected ? tr("partner left", "相手が抜けました")
                             : tr("no answer", "応答がありません");
        return Lobby::failed;
    }
    if (s->connected && !s->helloSent) {
        NetMessage hello;
        hello.type = NetType::hello;
        hello.buildId = buildId;
        s->sendMessage(hello);
        enet_host_flush(s->host);
        s->helloSent = true;
    }
    // Done once; after that the lobby stays linked until the game starts or the partner goes.
    if (!s->linked && (s->gotHello || s->versionMismatch)) {
        if (!s->checkHello(buildId, error)) {
            leave(ByeReason::refused, 0);
            return Lobby::failed;
        }
        s->linked = true;
    }
    if (!s->linked) return Lobby::waiting;
    if (!s->isHost && s->gotSettings) {
        NetMessage ready;
        ready.type = NetType::ready;
        s->sendMessage(ready);
        enet_host_flush(s->host);
        // No single exchange was timed on this path, so ENet's own measurement sets the delay.
        s->start(roundTripMs());
        s->started = true;
        return Lobby::started;
    }
    // The guest gets here until the settings arrive, and the host until startGame() succeeds.
    return Lobby::linked;
}

void NetSession::sendChoice(const NetSettings& choice)
{
    // Ignored before the hellos agree, so the lobby has to send its choice again once it is
    // linked.
    if (!s->isHost || !s->linked) return;
    NetMessage m;
    m.type = NetType::choice;
    m.settings = choice;
    s->sendMessage(m);
    enet_host_flush(s->host);
}

bool NetSession::hostChoice(NetSettings& out) const
{
    if (!s->gotChoice) return false;
    out = s->choice;
    return true;
}

bool NetSession::startGame(const NetSettings& settings, int timeoutMs, std::string& error)
{
    if (!s->isHost || !s->linked || s->started) return error = "no partner to play with", false;
    // Blocks until the guest's ready or the timeout. After a failure `started` stays false.
    if (!s->sendGame(settings, timeoutMs, error)) return false;
    s->started = true;
    return true;
}

const NetSettings& NetSession::settings() const
{
    return s->settings;
}

bool NetSession::isHost() const
{
    return s->isHost;
}

int NetSession::roundTripMs() const
{
    // Prefers ENet's running measurement and falls back to the handshake's when there is no peer
    // or the value is out of range.
    if (s->peer && s->peer->roundTripTime > 0 && s->peer->roundTripTime < 60000)
        return static_cast<int>(s->peer->roundTripTime);
    return s->rtt;
}

int NetSession::delay() const
{
    return s->lock.delay();
}

NetStep NetSession::frameInputs(long frame, unsigned localBits, unsigned bits[2],
    const std::function<bool(int waitedMs)>& waiting)
{
    Lockstep& lock = s->lock;
    // The Lockstep learns the current frame first, and the new buttons are stored before
    // sendInputs() so that they travel in this frame's packet.
    lock.running(frame);
    lock.pushLocal(frame, localBits);
    s->sendInputs();
    s->poll(0);
    // The resends, the time limit and the check for late buttons after the loop all count from
    // here. The delay grows at most every 60 frames: after growth at frame 250, a late frame 300
    // changes nothing, but a late frame 310 does.
    const int start = NowMillis();
    int lastSend = start;
    while (!lock.ready(frame)) {
        if (s->apart) return NetStep::apart;
        // A partner who is gone ends the game only at the first frame whose buttons are missing;
        // frames already received still run.
        if (s->gone) break;
        const int now = NowMillis();
        if (now - start >= kInputWaitLimitMs) {
            // From here on it is treated like a lost connection, so nothing more is sent.
            s->gone = true;
            break;
        }
        if (now - lastSend >= kResendMs) {
            s->sendInputs();
            lastSend = now;
        }
        // Gives the caller a turn with the milliseconds waited so far; returning false gives up
        // the game.
        if (waiting && !waiting(now - start)) {
            s->endMessage = "left the network game";
            leave(ByeReason::left, static_cast<uint32_t>(frame));
            return NetStep::left;
        }
        s->poll(2);
    }
    // Asked again because the poll that completed the buttons may also have brought a hash that
    // disagrees.
    if (s->apart) return NetStep::apart;
    if (!lock.ready(frame)) {
        s->endMessage = s->byeReceived ? s->byeText() : "partner left";
        // The partner may have noticed the disagreement first; its frame is taken over so that
        // both sides report the same one.
        if (s->byeReceived && s->byeReason == ByeReason::apart) s->apart = s->byeFrame;
        return s->apart ? NetStep::apart : NetStep::left;
    }
    // Late buttons: one frame more of delay, at most once a second.
    if (NowMillis() - start > kLateMs && frame - s->lastGrowth >= 60 && lock.growDelay()) s->lastGrowth = frame;
    const unsigned mine = lock.local(frame), theirs = lock.remote(frame);
    // The host is player one on both machines. Ordering by role rather than by local and remote
    // gives both simulations identical input.
    bits[0] = s->isHost ? mine : theirs;
    bits[1] = s->isHost ? theirs : mine;
    return NetStep::ready;
}

void NetSession::stateHash(uint32_t frame, uint64_t value)
{
    NetMessage m;
    m.type = NetType::hash;
    m.frame = frame;
    m.value = value;
    // Sent before comparing, so the partner gets this hash even when the two differ and can find
    // the disagreement itself.
    s->sendMessage(m);
    const long at = s->lock.localHash(frame, value);
    // Nothing is returned; the caller learns of it from the next frameInputs() or from
    // apartFrame().
    if (at && !s->apart) s->apart = at;
}

long NetSession::apartFrame() const
{
    return s->apart;
}

void NetSession::leave(ByeReason reason, uint32_t frame)
{
    // Without a peer there is nobody to tell, which also makes a second call do nothing.
    if (!s->host || !s->peer) return;
    if (!s->gone) {
        NetMessage bye;
        bye.type = NetType::bye;
        bye.reason = reason;
        bye.frame = frame;
        s->sendMessage(bye);
        // Unlike an immediate disconnect, this lets the queued bye go out first. The loop below
        // waits for the peer pointer to clear and not for `gone`, which a crossing bye could set
        // too early.
        enet_peer_disconnect_later(s->peer, 0);
        // Bounded: the bye and the disconnect go out, or the peer is gone anyway.
        const int start = NowMillis();
        while (s->peer && NowMillis() - start < 1000) s->poll(10);
    }
    // Still set when the wait ran out or the session was already gone; the reset drops the
    // connection without telling the other side.
    if (s->peer) enet_peer_reset(s->peer);
    s->peer = nullptr;
    s->gone = true;
}

const std::string& NetSession::endMessage() const
{
    // Built on first use, and only when no other reason was recorded, so an earlier text is kept.
    if (s->endMessage.empty() && s->apart)
        s->endMessage = "the two games went apart at frame " + std::to_string(s->apart);
    return s->endMessage;
}

const NetCounters& NetSession::counters() const
{
    return s->counters;
}

bool parseNetAddress(const std::string& text, std::string& address, uint16_t& port, bool portZero)
{
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size() || text.size() - colon > 6) return false;
    const std::string host = text.substr(0, colon);
    long value = 0;
    for (size_t i = colon + 1; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    if (value < (portZero ? 0 : 1) || value > 65535) return false;
    // Four dotted numbers 0..255, nothing to look up.
    int parts = 0, digits = 0, part = 0;
    // Each dot has to follow at least one digit, so "1..2.3" fails. The range is checked digit by
    // digit: 256 is refused at its last digit.
    for (char c : host) {
        if (c == '.') {
            if (!digits) return false;
            ++parts, digits = 0, part = 0;
        } else if (c >= '0' && c <= '9' && digits < 3) {
            part = part * 10 + (c - '0');
            ++digits;
            if (part > 255) return false;
        } else {
            return false;
        }
    }
    // Three dots with digits after the last make four numbers. The outputs are written only past
    // this point.
    if (parts != 3 || !digits) return false;
    address = host;
    port = static_cast<uint16_t>(value);
    return true;
}

// For a round trip of 40 ms, one way is 20 ms or 1.2 frames, rounded up to 2, plus 1 gives a delay
// of 3. Zero or a negative time gives 1, and long round trips stop at 30.
int delayForRoundTrip(int roundTripMs)
{
    // The buttons take half the round trip to arrive; one frame more covers the frame itself.
    const int oneWay = std::max(0, roundTripMs) / 2;
    return std::clamp(1 + static_cast<int>(std::ceil(oneWay / (1000.0 / 60.0))), 1, kLockstepMaxDelay);
}
