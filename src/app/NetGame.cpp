/*
 * Runs one network game on top of a NetSession, whichever way the game was begun. A game goes
 * through start, then exchange and afterPass frame by frame, then finish, which tells the partner
 * and gives the exit status. The outcome lives in endStatus: it stays 0 until exchange fails, and
 * endMessage and finish both go by it. A file-wide pointer to the started session lets the static
 * runningDelay answer without an object.
 */
#include "app/NetGame.h"

#include "net/NetSession.h"
#include "platform/Kit.h"
#include "play/StateHash.h"
#include "shell/Draw.h"

#include <cstdio>

namespace {

constexpr int kHashInterval = 60;

// Borrowed from the NetGame started last, which owns the session; null means no network game runs.
const NetSession* running = nullptr;

} // namespace

void netSay(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    // Output to a pipe is buffered in blocks, so without the flush a waiting reader would see the
    // line late.
    std::fflush(stdout);
}

NetGame::NetGame(std::unique_ptr<NetSession> s) : session(std::move(s)) {}

NetGame::~NetGame()
{
    // The session member still exists here, so the pointer is cleared before it could dangle. The
    // comparison keeps one NetGame's end from clearing the pointer of another that was started
    // since.
    if (session && running == session.get()) running = nullptr;
}

void NetGame::start()
{
    running = session.get();
}

int NetGame::runningDelay()
{
    return running ? running->delay() : 0;
}

bool NetGame::exchange(long frame, unsigned bits[2])
{
    // Read before the call because the delay may differ after it; only a difference is announced.
    const int delayBefore = session->delay();
    const NetStep step = session->frameInputs(frame, bits[session->localPlayer()], bits, [this](int waited) {
        if (waited < 1000) return true;
        if (!waitingShown) {
            waitingShown = true;
            netSay("waiting for partner");
        }
        // The window stays alive and says why nothing moves; closing it gives up.
        if (NowMillis() - lastWaitDrawn >= 100) {
            lastWaitDrawn = NowMillis();
            drawBitmapTextCentered("waiting for partner", 240, font16, 320);
            FlipScreen();
            if (PumpMessages() != 0) {
                windowClosed = true;
                // False gives up the wait. The step is then not ready, so endStatus is set as for
                // a lost partner, and only windowClosed tells the two apart.
                return false;
            }
        }
        return true;
    });
    // Reset each frame, so a later wait prints its line again.
    waitingShown = false;
    if (session->delay() != delayBefore)
        netSay("delay " + std::to_string(session->delay()) + " frames at frame " + std::to_string(frame));
    if (step == NetStep::ready) return true;
    endStatus = step == NetStep::apart ? kApartStatus : kPartnerLeftStatus;
    return false;
}

void NetGame::drawFigures() const
{
    // The input delay and the round trip, top right, while online.
    const std::string figures =
        "D " + std::to_string(session->delay()) + "  " + std::to_string(session->roundTripMs()) + "ms";
    // Right-aligned: "D 3  45ms" has 9 characters, so it starts 9 character widths left of x =
    // 632.
    drawBitmapText(640 - font8.width * static_cast<int>(figures.size()) - 8, 2, font8, figures);
}

void NetGame::afterPass(long frame)
{
    // Frames 60, 120, 180 and so on hand over a hash; frame 61 does not.
    if (frame % kHashInterval == 0) session->stateHash(static_cast<uint32_t>(frame), gameStateHash());
}

int NetGame::localPlayer() const
{
    return session->localPlayer();
}

std::string NetGame::endMessage() const
{
    if (!session || !endStatus) return {};
    if (endStatus == kApartStatus) return "the two games went apart at frame " + std::to_string(session->apartFrame());
    return session->endMessage();
}

int NetGame::finish(long lastFrame)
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
    // Read after leave, so the figures take in whatever leaving added to them.
    const NetCounters& c = session->counters();
    std::printf("network: delay %d frames, round trip %d ms, sent %llu bytes, received %llu bytes, dropped %llu\n",
        session->delay(), session->roundTripMs(), static_cast<unsigned long long>(c.bytesSent),
        static_cast<unsigned long long>(c.bytesReceived),
        static_cast<unsigned long long>(c.malformed + c.oversized + c.outOfOrder + c.refused + c.strangers));
    return endStatus;
}
