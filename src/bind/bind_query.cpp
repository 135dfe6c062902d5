// Looking at actors: handles of related actors, field getters, the map
// altitude, direction and distance.

#include "bind/BindingTables.h"
#include "play/PlayTask.h"
#include "script/BindingHelpers.h"
#include "script/IndexArgument.h"
#include "shell/CommonAssets.h"
#include "world/Actor.h"
#include "world/ActorTable.h"
#include "world/Angles.h"
#include "world/PlayMap.h"
#include "world/Truncate.h"

#include <cmath>
#include <lua.hpp>

namespace {
// ---- getters ----

// No argument reads currentActor; one argument names an actor by id (read
// with Lua's number conversion, so a non-numeric value names actor 0).
Actor& getterTarget(lua_State* L)
{
    const int count = lua_gettop(L);
    if (count > 1) raiseTooManyArguments(L);
    if (count == 0) return requireSelf(L, bindingName(L));
    Actor* actor = actorArgument(L, 1);
    if (!actor) raiseNotAlive(L, bindingName(L));
    return *actor;
}

template <double (*read)(const Actor&)>
int getter(lua_State* L)
{
    lua_pushnumber(L, read(getterTarget(L)));
    return 1;
}

double readX(const Actor& a) { return a.x; }
double readY(const Actor& a) { return a.y; }
double readZ(const Actor& a) { return a.z; }
double readVX(const Actor& a) { return a.vx; }
double readVY(const Actor& a) { return a.vy; }
double readAngle(const Actor& a) { return a.angle; }
double readHeading(const Actor& a) { return a.heading; }
double readSpeed(const Actor& a) { return a.speed; }
double readLife(const Actor& a) { return a.life; }
double readUptime(const Actor& a) { return a.uptime; }

// getMapAltitude([x, y] | [id]): the terrain under a point or an actor.
// Non-numbers count as too many arguments, as they always have.
int getMapAltitude(lua_State* L)
{
    const char* name = "getMapAltitude";
    double x = 0.0, y = 0.0;
    switch (lua_gettop(L)) {
    case 0: {
        const Actor& self = requireSelf(L, name);
        x = self.x;
        y = self.y;
        break;
    }
    case 1: {
        if (!argsAre(L, "n")) raiseTooManyArguments(L);
        const Actor* actor = actorArgument(L, 1);
        if (!actor) raiseNotAlive(L, name);
        x = actor->x;
        y = actor->y;
        break;
    }
    case 2:
        if (!argsAre(L, "nn")) raiseTooManyArguments(L);
        x = lua_tonumber(L, 1);
        y = lua_tonumber(L, 2);
        break;
    default: raiseTooManyArguments(L);
    }
    // Outside a stage there is no terrain.
    lua_pushnumber(L, playTask && playTask->map ? playTask->map->altitudeAt(x, y) : 0.0);
    return 1;
}

// ---- direction and distance ----

struct ActorPair {
    int from;
    int to;
};

// aim and dist: (from, to) or (to) from currentActor; ids truncated toward
// zero. Anything else names the function in an invalid-call error.
ActorPair actorPair(lua_State* L, const char* function)
{
    if (argsAre(L, "nn"))
        return {truncToInt(lua_tonumber(L, 1)), truncToInt(lua_tonumber(L, 2))};
    if (argsAre(L, "n")) return {requireSelf(L, function).id, truncToInt(lua_tonumber(L, 1))};
    raiseInvalidCall(L, function);
}

const Actor& pairMember(lua_State* L, int id, const char* function)
{
    const Actor* actor = actorAt(id);
    if (!actor) raiseNotAlive(L, function);
    return *actor;
}

int aim(lua_State* L)
{
    const ActorPair p = actorPair(L, "aim");
    // No actor on one side: straight down, as a fallback scripts rely on.
    if (p.from < 0 || p.to < 0) {
        lua_pushnumber(L, 90.0);
        return 1;
    }
    const Actor& from = pairMember(L, p.from, "aim");
    const Actor& to = pairMember(L, p.to, "aim");
    lua_pushnumber(L, radToDeg(std::atan2(to.y - from.y, to.x - from.x)));
    return 1;
}

int dist(lua_State* L)
{
    const ActorPair p = actorPair(L, "dist");
    const Actor& from = pairMember(L, p.from, "dist");
    const Actor& to = pairMember(L, p.to, "dist");
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    lua_pushnumber(L, std::sqrt(dx * dx + dy * dy));
    return 1;
}

// ---- handles ----

// The reference of iNearestPlayer and iNearestEnemy: the actor named by a
// numeric first argument, or currentActor.
const Actor& nearestReference(lua_State* L, const char* function)
{
    if (lua_gettop(L) == 0) return requireSelf(L, function);
    if (!argsStartWith(L, "n")) raiseInvalidCall(L, function);
    const Actor* actor = actorArgument(L, 1);
    if (!actor) raiseNotAlive(L, function);
    return *actor;
}

double squaredDistance(const Actor& a, const Actor& b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return dx * dx + dy * dy;
}

// Ties keep the earlier candidate: lower player slots, earlier list places.
int iNearestPlayer(lua_State* L)
{
    const Actor& from = nearestReference(L, "iNearestPlayer");
    int best = -1;
    double bestDistance = 0.0;
    if (playTask) {
        for (int id : playTask->playerIds) {
            const Actor* tank = actorAt(id);
            if (!tank) continue;
            const double d = squaredDistance(from, *tank);
            if (best < 0 || d < bestDistance) {
                best = id;
                bestDistance = d;
            }
        }
    }
    lua_pushnumber(L, best);
    return 1;
}

int iNearestEnemy(lua_State* L)
{
    const Actor& from = nearestReference(L, "iNearestEnemy");
    int best = -1;
    double bestDistance = 0.0;
    if (playTask) {
        for (const auto& enemy : playTask->enemies) {
            if (!enemy || enemy->id == from.id) continue;
            const double d = squaredDistance(from, *enemy);
            if (best < 0 || d < bestDistance) {
                best = enemy->id;
                bestDistance = d;
            }
        }
    }
    lua_pushnumber(L, best);
    return 1;
}

void iPlayer(FixedCall& c)
{
    const int slot = indexArgument(c, 0, 4);
    c.returnNumber(playTask ? playTask->playerIds[slot] : -1);
}

void isAlive(FixedCall& c)
{
    const Actor* actor = actorAt(c.integer(0));
    c.returnBoolean(actor && actor->alive);
}

void getBulletImage(FixedCall& c)
{
    // The integer parameter is already truncated toward zero (NaN and
    // huge values arrive as INT_MIN), so -0.5 names cell 0 like 0.5 does.
    const int cell = indexArgument(c, 0, 256);
    c.returnNumber(bulletImages[cell]);
}

using R = BindingResult;

// The argument lists of the overloaded functions, for the reference.
const char* const getterForms[] = {"", "of: id"};
const char* const iNearestPlayerForms[] = {"", "from: id, ..."};
const char* const iNearestEnemyForms[] = {"", "from: id, ..."};
const char* const getMapAltitudeForms[] = {"", "of: id", "x: number, y: number"};
const char* const aimForms[] = {"to: id", "from: id, to: id"};
const char* const distForms[] = {"to: id", "from: id, to: id"};

const Binding entries[] = {
    fixedBinding("iSelf", "", R::Number, [](FixedCall& c) { c.returnNumber(requireSelf(c).id); }),
    fixedBinding("iParent", "", R::Number, [](FixedCall& c) { c.returnNumber(requireSelf(c).parentId); }),
    fixedBinding("iMaster", "", R::Number, [](FixedCall& c) { c.returnNumber(requireSelf(c).masterId); }),
    fixedBinding("iPlayer", "i", R::Number, iPlayer, "slot"),
    overloadedBinding("iNearestPlayer", iNearestPlayer, iNearestPlayerForms, "id (-1 when there is none)"),
    overloadedBinding("iNearestEnemy", iNearestEnemy, iNearestEnemyForms, "id (-1 when there is none)"),
    fixedBinding("isAlive", "i", R::Boolean, isAlive, "id"),
    fixedBinding("getBulletImage", "i", R::Number, getBulletImage, "cell"),

    overloadedBinding("getX", getter<readX>, getterForms, "number"),
    overloadedBinding("getY", getter<readY>, getterForms, "number"),
    overloadedBinding("getZ", getter<readZ>, getterForms, "number"),
    overloadedBinding("getVX", getter<readVX>, getterForms, "number"),
    overloadedBinding("getVY", getter<readVY>, getterForms, "number"),
    overloadedBinding("getAngle", getter<readAngle>, getterForms, "number"),
    overloadedBinding("getHeading", getter<readHeading>, getterForms, "number"),
    overloadedBinding("getSpeed", getter<readSpeed>, getterForms, "number"),
    overloadedBinding("getLife", getter<readLife>, getterForms, "number"),
    overloadedBinding("getUptime", getter<readUptime>, getterForms, "number"),

    overloadedBinding("getMapAltitude", getMapAltitude, getMapAltitudeForms, "number"),

    overloadedBinding("aim", aim, aimForms, "degrees"),
    overloadedBinding("dist", dist, distForms, "pixels"),
};
} // namespace

const BindingTable bindQueryTable{entries};
