// The six create* functions: build a bullet, laser, enemy or effect from
// one of the function's argument lists, park it in the stage's spawn
// queue, and hand its id back at once.

#include "bind/BindingTables.h"
#include "play/PlayTask.h"
#include "script/BindingHelpers.h"
#include "script/IndexArgument.h"
#include "world/ActorKind.h"
#include "world/ActorTable.h"
#include "world/EffectActor.h"
#include "world/EffectDescriptor.h"
#include "world/EnemyActor.h"
#include "world/LaserActor.h"
#include "world/Projectiles.h"
#include "world/ScriptContext.h"
#include "world/Truncate.h"

#include <lua.hpp>
#include <memory>

namespace {
// Actors only live in a stage: outside one (the front end, a character
// script's start-up) creating them is a script error.
PlayTask& requireStage(lua_State* L, const char* function)
{
    if (!playTask) {
        lua_pushfstring(L, "no stage is running @ %s", function);
        lua_error(L);
    }
    return *playTask;
}

// Refuse before constructing, so no half-made actor is left behind when
// the error unwinds.
void requireFreeId(lua_State* L)
{
    if (actorTableFull()) raiseTooManyActors(L);
}

int argInt(lua_State* L, int index) { return truncToInt(lua_tonumber(L, index)); }
double argNumber(lua_State* L, int index) { return lua_tonumber(L, index); }

// Image arguments name a bullet-sheet cell (0 to -255) or a loaded handle
// (> 0); anything past the sheet is a bad index.
int imageArgument(lua_State* L, int index, const char* function)
{
    const int image = argInt(L, index);
    if (!bulletImageArgumentValid(image)) raiseIndexOutOfRange(L, function);
    return image;
}

// Queue the actor and answer its id. An actor that found no free id is
// freed before the error is raised.
int spawn(lua_State* L, std::unique_ptr<Actor> actor, int listCode)
{
    if (!actor->hasId()) {
        actor.reset();
        raiseTooManyActors(L);
    }
    const int id = actor->id;
    playTask->enqueue(std::move(actor), listCode);
    lua_pushnumber(L, id);
    return 1;
}

// The scripted projectiles' events run where their creator's do when a
// player fired them, otherwise in the stage script.
ScriptHost* projectileHost(const Actor& creator, const PlayTask& stage)
{
    return spawnSide == SpawnSide::player ? creator.scriptState : stage.script.get();
}

// ---- bullets ----

struct BulletArgs {
    int image = 0;
    double dx = 0.0;
    double dy = 0.0;
    double angle = 0.0;
    double speed = 0.0;
    int appear = 0;
    double power = 1.0;
    const char* prefix = nullptr;
};

int spawnBullet(lua_State* L, const BulletArgs& a, const char* function)
{
    PlayTask& stage = requireStage(L, function);
    const Actor& creator = requireSelf(L, function);
    requireFreeId(L);
    const double x = creator.x + a.dx;
    const double y = creator.y + a.dy;
    const int image = bulletImageFor(a.image);
    std::unique_ptr<Actor> bullet =
        a.prefix ? std::make_unique<Actor>(x, y, a.angle, a.speed, image, projectileHost(creator, stage), a.prefix)
                 : std::make_unique<Actor>(x, y, a.angle, a.speed, image);
    const int listCode = setUpBullet(*bullet, a.image, a.appear, a.power, &creator, a.prefix == nullptr);
    return spawn(L, std::move(bullet), listCode);
}

// createSimpleBullet: the lists are tried in this order, so a fifth number
// is a power and a seventh argument is always the unused name.
int createSimpleBullet(lua_State* L)
{
    const char* name = "createSimpleBullet";
    const int list = matchArgumentLists(L, {"nnnn", "nnnnn", "nnnns", "nnnnnn", "nnnnsn", "nnnnnns", "nnnnnnsn"});
    if (list < 0) raiseInvalidCall(L, name);
    BulletArgs a;
    a.image = imageArgument(L, 1, name);
    const bool offset = list == 3 || list == 5 || list == 6;
    const int first = offset ? 4 : 2; // position of the angle
    if (offset) {
        a.dx = argNumber(L, 2);
        a.dy = argNumber(L, 3);
    }
    a.angle = argNumber(L, first);
    a.speed = argNumber(L, first + 1);
    a.appear = argInt(L, first + 2);
    if (list == 1) a.power = argNumber(L, 5);
    if (list == 4) a.power = argNumber(L, 6);
    if (list == 6) a.power = argNumber(L, 8);
    return spawnBullet(L, a, name);
}

int createBullet(lua_State* L)
{
    const char* name = "createBullet";
    const int list = matchArgumentLists(L, {"nnnns", "nnnnss", "nnnnnns", "nnnnnnss"});
    if (list < 0) raiseInvalidCall(L, name);
    BulletArgs a;
    a.image = imageArgument(L, 1, name);
    const bool offset = list >= 2;
    const int first = offset ? 4 : 2;
    if (offset) {
        a.dx = argNumber(L, 2);
        a.dy = argNumber(L, 3);
    }
    a.angle = argNumber(L, first);
    a.speed = argNumber(L, first + 1);
    a.appear = argInt(L, first + 2);
    a.prefix = lua_tostring(L, first + 3);
    return spawnBullet(L, a, name);
}

// ---- lasers ----

struct LaserArgs {
    int image = 0;
    double dx = 0.0;
    double dy = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    double angle = 0.0;
    double power = 1.0;
    const char* prefix = nullptr;
};

// The common head of both laser forms: image, dx, dy, scaleX, scaleY, angle.
LaserArgs laserHead(lua_State* L, const char* function)
{
    LaserArgs a;
    a.image = imageArgument(L, 1, function);
    a.dx = argNumber(L, 2);
    a.dy = argNumber(L, 3);
    a.scaleX = argNumber(L, 4);
    a.scaleY = argNumber(L, 5);
    a.angle = argNumber(L, 6);
    return a;
}

int spawnLaser(lua_State* L, const LaserArgs& a, const char* function)
{
    PlayTask& stage = requireStage(L, function);
    const Actor& creator = requireSelf(L, function);
    requireFreeId(L);
    const double x = creator.x + a.dx;
    const double y = creator.y + a.dy;
    const int image = bulletImageFor(a.image);
    std::unique_ptr<LaserActor> laser =
        a.prefix ? std::make_unique<LaserActor>(x, y, a.angle, a.scaleX, a.scaleY, image,
                       projectileHost(creator, stage), a.prefix)
                 : std::make_unique<LaserActor>(x, y, a.angle, a.scaleX, a.scaleY, image);
    const int listCode = setUpLaser(*laser, a.image, a.power, &creator, a.prefix == nullptr);
    return spawn(L, std::move(laser), listCode);
}

int createSimpleLaser(lua_State* L)
{
    const char* name = "createSimpleLaser";
    const int list = matchArgumentLists(L, {"nnnnnn", "nnnnnnn", "nnnnnns", "nnnnnnsn"});
    if (list < 0) raiseInvalidCall(L, name);
    LaserArgs a = laserHead(L, name);
    if (list == 1) a.power = argNumber(L, 7);
    if (list == 3) a.power = argNumber(L, 8);
    return spawnLaser(L, a, name);
}

int createLaser(lua_State* L)
{
    const char* name = "createLaser";
    if (matchArgumentLists(L, {"nnnnnns", "nnnnnnss"}) < 0) raiseInvalidCall(L, name);
    LaserArgs a = laserHead(L, name);
    a.prefix = lua_tostring(L, 7);
    return spawnLaser(L, a, name);
}

// ---- enemies and effects ----

// createEnemy: position absolute; angle 90, speed 0, param 0 and z 0 unless
// given. The slot must hold a walk pattern.
int createEnemy(lua_State* L)
{
    const char* name = "createEnemy";
    const int list = matchArgumentLists(L, {"nnnns", "nnnnsn", "nnnnnns", "nnnnnnsn", "nnnnnnsnn"});
    if (list < 0) raiseInvalidCall(L, name);
    PlayTask& stage = requireStage(L, name);
    const int slot = checkedIndex(L, name, argInt(L, 1), kWalkPatternSlots);
    if (!stage.walkPatterns[slot]) raiseInvalidCall(L, name);
    const double x = argNumber(L, 2);
    const double y = argNumber(L, 3);
    double angle = 90.0, speed = 0.0, life, param = 0.0, z = 0.0;
    const char* prefix;
    if (list < 2) {
        life = argNumber(L, 4);
        prefix = lua_tostring(L, 5);
        if (list == 1) param = argNumber(L, 6);
    } else {
        angle = argNumber(L, 4);
        speed = argNumber(L, 5);
        life = argNumber(L, 6);
        prefix = lua_tostring(L, 7);
        if (list >= 3) param = argNumber(L, 8);
        if (list == 4) z = argNumber(L, 9);
    }
    requireFreeId(L);
    auto enemy = std::make_unique<EnemyActor>(x, y, angle, speed, stage.walkPatterns[slot].get(), stage.script.get(), prefix);
    enemy->life = life;
    enemy->z = z;
    enemy->vars[kVarEnemyParam] = param;
    return spawn(L, std::move(enemy), ListEnemies);
}

// createEffect(effect, x, y[, angle, speed]): angle and speed are whole
// numbers here.
int createEffect(lua_State* L)
{
    const char* name = "createEffect";
    const int list = matchArgumentLists(L, {"nnn", "nnnnn"});
    if (list < 0) raiseInvalidCall(L, name);
    requireStage(L, name);
    const int index = checkedIndex(L, name, argInt(L, 1), kEffectDescriptorCount);
    const int angle = list == 1 ? argInt(L, 4) : 0;
    const int speed = list == 1 ? argInt(L, 5) : 0;
    requireFreeId(L);
    auto effect = std::make_unique<EffectActor>(effectDescriptors[index], argNumber(L, 2), argNumber(L, 3), angle, speed);
    effect->kind = KindScriptEffect;
    return spawn(L, std::move(effect), ListEffects);
}

const Binding entries[] = {
    overloadedBinding("createSimpleBullet", createSimpleBullet),
    overloadedBinding("createBullet", createBullet),
    overloadedBinding("createSimpleLaser", createSimpleLaser),
    overloadedBinding("createLaser", createLaser),
    overloadedBinding("createEnemy", createEnemy),
    overloadedBinding("createEffect", createEffect),
};
} // namespace

const BindingTable bindSpawnTable{entries};
