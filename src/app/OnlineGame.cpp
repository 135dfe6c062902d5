#include "app/OnlineGame.h"

#include "app/GameReplay.h"
#include "app/NetGame.h"
#include "app/TaskReset.h"
#include "net/NetHandover.h"
#include "platform/Kit.h"
#include "shell/FrameState.h"
#include "shell/Language.h"
#include "shell/SceneFlow.h"
#include "shell/Settings.h"

#include <cstdio>
#include <memory>

namespace {

struct Online {
    std::unique_ptr<NetGame> play;
    long frame = 0;
    uint8_t ownExpert = 0, ownSkipDemo = 0;
};
Online online;
bool escapeHeld = false;

// The game ends on this side: the partner hears so, the settings are this
// player's again, and `message` waits for the lobby.
void endGame(const std::string& message)
{
    online.play->finish(online.frame);
    online.play.reset();
    settings.expert = online.ownExpert;
    settings.skipDemo = online.ownSkipDemo;
    setNetLobbyMessage(message);
    if (!message.empty()) {
        std::printf("lobby: %s\n", message.c_str());
        std::fflush(stdout);
    }
}

// A game that ended on one side only: recorded, and the title opens at the lobby now.
void leaveGame(const std::string& message)
{
    replayGameEnded();
    if (!lastReplayWritten().empty()) std::printf("replay written: %s\n", lastReplayWritten().c_str());
    endGame(message);
    clearToTitle(TitleAtLobby);
}

} // namespace

bool onlineGameRunning()
{
    return online.play != nullptr;
}

void onlineFrameStart()
{
    if (escapeHeld && !KeyDown(1)) escapeHeld = false;
    if (!online.play) {
        NetHandover h = takeNetGame();
        if (!h.session) return;
        online.play = std::make_unique<NetGame>(std::move(h.session));
        online.play->start();
        online.frame = 0;
        online.ownExpert = h.ownExpert;
        online.ownSkipDemo = h.ownSkipDemo;
        return;
    }
    if (KeyDown(1)) {
        escapeHeld = true;
        leaveGame(tr("you left the network game", "ネットワーク対戦を抜けました"));
    }
}

void onlineExchange(unsigned bits[2])
{
    if (!online.play) return;
    // Either player's keys play this side's player.
    const unsigned mine = bits[0] | bits[1];
    const int local = online.play->localPlayer();
    bits[local] = mine;
    bits[1 - local] = 0;
    if (online.play->exchange(++online.frame, bits)) return;
    // A window closed while waiting ends the program, as it would anywhere.
    if (online.play->closedWhileWaiting()) quitRequested = true;
    const bool apart = online.play->ended() == kApartStatus;
    const std::string why = online.play->endMessage();
    leaveGame(apart ? why : tr("partner left", "相手が抜けました"));
    bits[0] = bits[1] = 0;
}

void onlineAfterPass()
{
    if (online.play) online.play->afterPass(online.frame);
}

void onlineDrawOnTop()
{
    if (online.play) online.play->drawFigures();
}

void onlineGameOver()
{
    if (!online.play) return;
    if (!lastReplayWritten().empty()) std::printf("replay written: %s\n", lastReplayWritten().c_str());
    endGame("");
}

bool onlineEscapeHeld()
{
    return escapeHeld;
}

void onlineShutdown()
{
    if (online.play) endGame("");
}
