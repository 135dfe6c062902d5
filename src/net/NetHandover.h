#pragma once
// The lobby (front end) starts a network game and hands its session to the
// frame loop (app), which runs the game and, when it ends, leaves a message
// for the lobby to show ("partner left").

#include "net/NetSession.h"

#include <memory>
#include <string>

struct NetHandover {
    std::unique_ptr<NetSession> session;
    // This player's own settings, put back when the game is over (the
    // host's are played).
    uint8_t ownExpert = 0;
    uint8_t ownSkipDemo = 0;
};

void handOverNetGame(NetHandover handover);
// The handed-over game, once; an empty session when none waits.
NetHandover takeNetGame();

// The build a partner must run (the program's, as replays name it).
void setNetBuildId(const std::string& id);
const std::string& netBuildId();

void setNetLobbyMessage(const std::string& message);
// The message, once ("" when none).
std::string takeNetLobbyMessage();
