// The stage's counters, its timer and its layout: the running play task's
// fields. With no stage running the setters do nothing and the getters
// give 0.

#include "bind/BindingTables.h"
#include "play/PlayTask.h"
#include "script/BindingHelpers.h"
#include "world/Sprite.h"
#include "world/Truncate.h"

#include <cstdint>
#include <lua.hpp>

namespace {

// Seconds to frames as the machine's int arithmetic does it (it wraps).
int secondsToFrames(int seconds)
{
    return static_cast<int>(static_cast<uint32_t>(seconds) * 60u);
}

void setGlobalTimer(FixedCall& c)
{
    if (playTask) playTask->globalTimer = secondsToFrames(c.integer(0));
}

void setGlobalTimerF(FixedCall& c)
{
    if (playTask) playTask->globalTimer = c.integer(0);
}

void getGlobalTimer(FixedCall& c)
{
    c.returnNumber(playTask ? playTask->globalTimer : 0);
}

void setEnemyCount(FixedCall& c)
{
    if (playTask) playTask->enemyCount = c.integer(0);
}

void getPlayerCountInPlay(FixedCall& c)
{
    c.returnNumber(playTask ? playTask->playersInPlay : 0);
}

void setBackGround(FixedCall& c)
{
    if (playTask) playTask->background = c.integer(0);
}

// setStartPoint(player, x, y): player slot 0 or 1; any other slot is a
// script error rather than a write outside the two points.
void setStartPoint(FixedCall& c)
{
    const int player = c.integer(0);
    if (player < 0 || player > 1) {
        lua_pushfstring(c.lua(), "bad argument #1 to `%s' (player slot out of range)", c.name());
        lua_error(c.lua());
    }
    if (playTask) playTask->startPoints[player] = StartPoint{double(c.integer(1)), double(c.integer(2))};
}

void setExitMarker(FixedCall& c)
{
    if (!playTask || !playTask->exitMarker) return;
    playTask->exitMarker->x = c.integer(0);
    playTask->exitMarker->y = c.integer(1);
}

// createObstacle(x, y, w, h, flags) and setMapHeight(x, y, w, h, height):
// exactly five numbers, truncated toward zero.
template <void (PlayMap::*apply)(int, int, int, int, int)>
int mapRectangle(lua_State* L)
{
    if (!argsAre(L, "nnnnn")) raiseInvalidCall(L, bindingName(L));
    int v[5];
    for (int k = 0; k < 5; ++k) v[k] = truncToInt(lua_tonumber(L, k + 1));
    if (playTask && playTask->map) (playTask->map.get()->*apply)(v[0], v[1], v[2], v[3], v[4]);
    return 0;
}

// The argument lists of the overloaded functions, for the reference.
const char* const createObstacleForms[] = {"x: integer, y: integer, w: integer, h: integer, flags: integer"};
const char* const setMapHeightForms[] = {"x: integer, y: integer, w: integer, h: integer, height: integer"};

const Binding entries[] = {
    fixedBinding("setGlobalTimer", "i", BindingResult::None, setGlobalTimer, "seconds"),
    fixedBinding("setGlobalTimerF", "i", BindingResult::None, setGlobalTimerF, "frames"),
    fixedBinding("getGlobalTimer", "", BindingResult::Number, getGlobalTimer),
    fixedBinding("setEnemyCount", "i", BindingResult::None, setEnemyCount, "n"),
    fixedBinding("getPlayerCountInPlay", "", BindingResult::Number, getPlayerCountInPlay),
    fixedBinding("setBackGround", "i", BindingResult::None, setBackGround, "handle"),
    fixedBinding("setStartPoint", "iii", BindingResult::None, setStartPoint, "player, x, y"),
    fixedBinding("setExitMarker", "ii", BindingResult::None, setExitMarker, "x, y"),
    overloadedBinding("createObstacle", mapRectangle<&PlayMap::addObstacle>, createObstacleForms),
    overloadedBinding("setMapHeight", mapRectangle<&PlayMap::raiseTerrain>, setMapHeightForms),
};

} // namespace

const BindingTable bindStageTable{entries};
