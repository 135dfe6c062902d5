/*
 * Holds one waiting game, one lobby message and the build id in file-level variables, so that the
 * lobby and the frame loop can pass them on without knowing each other.
 */
#include "net/NetHandover.h"

namespace {
NetHandover waiting;
std::string lobbyMessage;
std::string buildId = "unknown";
} // namespace

void handOverNetGame(NetHandover handover)
{
    waiting = std::move(handover);
}

NetHandover takeNetGame()
{
    NetHandover taken = std::move(waiting);
    // Moving empties only the session pointer; the reset also puts the two plain settings back to
    // 0.
    waiting = NetHandover {};
    return taken;
}

void setNetLobbyMessage(const std::string& message)
{
    lobbyMessage = message;
}

std::string takeNetLobbyMessage()
{
    std::string taken = std::move(lobbyMessage);
    lobbyMessage.clear();
    return taken;
}

void setNetBuildId(const std::string& id)
{
    buildId = id;
}

const std::string& netBuildId()
{
    return buildId;
}
