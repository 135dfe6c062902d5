#include "app/NetPlay.h"

#include "app/GameReplay.h"
#include "net/NetSession.h"
#include "platform/Kit.h"
#include "shell/Draw.h"
#include "play/StateHash.h"
#include "shell/Settings.h"
#include "world/Random.h"

#include <cstdio>
#include <cstdlib>

namespace {

// How long the host waits for its partner to come.
constexpr int kAcceptTimeoutMs = 60000;
constexpr int kJoinTimeoutMs = 10000;
constexpr int kHashInterval = 60;

const NetSession* running = nullptr;

void say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

} // namespace

NetPlay::NetPlay() = default;

NetPlay::NetPlay(std::unique_ptr<NetSession> started) : session(std::move(started))
{
    running = session.get();
}

NetPlay::~NetPlay()
{
    if (running == session.get()) running = nullptr;
}

int NetPlay::runningDelay()
{
    return running ? running->delay() : 0;
}

bool NetPlay::open(const std::string& hostAt, const std::string& joinAt, std::string& error)
{
    session = std::make_unique<NetSession>();
    if (!joinAt.empty()) return parseNetAddress(joinAt, joinAddress, joinPort) ? true : (error = "bad address " + joinAt, false);
    std::string address;
    uint16_t port = 0;
    if (!parseNetAddress(hostAt, address, port, true)) {
        address.clear();
        port = static_cast<uint16_t>(std::strtol(hostAt.c_str(), nullptr, 10));
    }
    if (!session->host(address, port, error)) return false;
    say("hosting on port " + std::to_string(session->port()));
    return true;
}

void NetPlay::install(RunOptions& options, const std::string& stage, uint32_t seed, bool extra,
    std::function<bool()> startGame)
{
    options.record = true; // both sides keep the game
    options.afterStartup = [this, stage, seed, extra, startGame] {
        std::string error;
        NetSettings s;
        if (session->isHost()) {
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
        running = session.get();
        say("partner joined: round trip " + std::to_string(session->roundTripMs()) + " ms, delay " +
            std::to_string(session->delay()) + " frames");
        return startGame();
    };
    options.exchangeInput = [this](long frame, unsigned bits[2]) { return exchange(frame, bits); };
    options.drawOnTop = [this](long) { drawFigures(); };
    options.afterPass = [this](long frame) { afterPass(frame); };
}

bool NetPlay::exchange(long frame, unsigned bits[2])
{
    const int delayBefore = session->delay();
    const NetStep step = session->frameInputs(frame, bits[session->localPlayer()], bits, [this](int waited) {
        if (waited < 1000) return true;
        if (!waitingShown) {
            waitingShown = true;
            say("waiting for partner");
        }
        // The window stays alive and says why nothing moves; closing it gives up.
        if (NowMillis() - lastWaitDrawn >= 100) {
            lastWaitDrawn = NowMillis();
            drawBitmapTextCentered("waiting for partner", 240, font16, 320);
            FlipScreen();
            if (PumpMessages() != 0) return false;
        }
        return true;
    });
    waitingShown = false;
    if (session->delay() != delayBefore)
        say("delay " + std::to_string(session->delay()) + " frames at frame " + std::to_string(frame));
    if (step == NetStep::ready) return true;
    endStatus = step == NetStep::apart ? kApartStatus : kPartnerLeftStatus;
    return false;
}

void NetPlay::drawFigures() const
{
    // The input delay and the round trip, top right, while online.
    const std::string figures =
        "D " + std::to_string(session->delay()) + "  " + std::to_string(session->roundTripMs()) + "ms";
    drawBitmapText(640 - font8.width * static_cast<int>(figures.size()) - 8, 2, font8, figures);
}

void NetPlay::afterPass(long frame)
{
    if (frame % kHashInterval == 0) session->stateHash(static_cast<uint32_t>(frame), gameStateHash());
}

int NetPlay::localPlayer() const
{
    return session->localPlayer();
}

std::string NetPlay::endMessage() const
{
    if (!session || !endStatus) return {};
    if (endStatus == kApartStatus) return "the two games went apart at frame " + std::to_string(session->apartFrame());
    return session->endMessage();
}

int NetPlay::finish(long lastFrame)
{
    if (!session) return 0;
    if (endStatus == kApartStatus) {
        const std::string line = "the two games went apart at frame " + std::to_string(session->apartFrame());
        AppLog(line.c_str());
        std::fprintf(stderr, "qtr_headless: %s\n", line.c_str());
        session->leave(ByeReason::apart, static_cast<uint32_t>(session->apartFrame()));
    } else {
        if (endStatus == kPartnerLeftStatus) {
            AppLog(session->endMessage().c_str());
            std::fprintf(stderr, "qtr_headless: %s\n", session->endMessage().c_str());
        }
        // Escape, the window closed, the game over: the partner hears so.
        session->leave(ByeReason::left, static_cast<uint32_t>(lastFrame));
    }
    const NetCounters& c = session->counters();
    std::printf("network: delay %d frames, round trip %d ms, sent %llu bytes, received %llu bytes, dropped %llu\n",
        session->delay(), session->roundTripMs(), static_cast<unsigned long long>(c.bytesSent),
        static_cast<unsigned long long>(c.bytesReceived),
        static_cast<unsigned long long>(c.malformed + c.oversized + c.outOfOrder + c.refused + c.strangers));
    return endStatus;
}
