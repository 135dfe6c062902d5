#pragma once
// A network game as the frame loop runs it, whatever started it (the
// headless runner's command line or the lobby): the buttons and state
// hashes exchanged each frame, the figures in the corner, and how it ended.

#include <memory>
#include <string>

class NetSession;

// Exit statuses of a network game that did not end in step (5 is taken by an
// unsaved ranking).
constexpr int kPartnerLeftStatus = 6;
constexpr int kApartStatus = 7;

// A line on standard output (what the tests wait on).
void netSay(const std::string& line);

class NetGame {
public:
    explicit NetGame(std::unique_ptr<NetSession> session);
    virtual ~NetGame();
    NetGame(const NetGame&) = delete;
    NetGame& operator=(const NetGame&) = delete;

    // The partner is there: the game runs (runningDelay() tells).
    void start();
    // Frame `frame` (1-based) of the game: this machine's buttons in, both
    // sides' out; false: the game ended here (ended() says why).
    bool exchange(long frame, unsigned bits[2]);
    void drawFigures() const;
    void afterPass(long frame);
    int ended() const { return endStatus; }
    int localPlayer() const;
    // The window was closed while waiting for the partner.
    bool closedWhileWaiting() const { return windowClosed; }
    // Why the partner is gone ("partner left", ...); empty while it plays.
    std::string endMessage() const;
    // After the run: leaves, says how it ended; the exit status (0 a game
    // that ended in step, kPartnerLeftStatus, kApartStatus).
    int finish(long lastFrame);
    // The input delay of the network game running, 0 when none runs.
    static int runningDelay();

protected:
    std::unique_ptr<NetSession> session;

private:
    bool waitingShown = false;
    int lastWaitDrawn = 0;
    int endStatus = 0;
    bool windowClosed = false;
};
