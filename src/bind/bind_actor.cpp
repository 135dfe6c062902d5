// Steering the actor whose event is running: motion, event switches,
// movers, combat values and attached scripts.

#include "bind/BindingTables.h"
#include "play/PlayTask.h"
#include "script/BindingHelpers.h"
#include "script/ScriptEvents.h"
#include "world/Actor.h"
#include "world/Angles.h"
#include "world/EnemyActor.h"
#include "world/Truncate.h"

#include <lua.hpp>

namespace {
// ---- motion and behaviour ----

void setPos(FixedCall& c)
{
    Actor& self = requireSelf(c);
    self.x = c.number(0);
    self.y = c.number(1);
}

void setVector(FixedCall& c)
{
    // Only the velocity: angle, speed and heading keep their values, so
    // the next angle or speed change brings the old motion back.
    Actor& self = requireSelf(c);
    self.vx = c.number(0);
    self.vy = c.number(1);
}

void turnHeading(FixedCall& c)
{
    Actor& self = requireSelf(c);
    self.heading = wrapAngle(self.heading + c.number(0));
}

// setRaiseOnHitEvent([on]): exactly one boolean sets the flag to it; any
// other call clears it.
int setRaiseOnHitEvent(lua_State* L)
{
    const bool on = argsAre(L, "b") && lua_toboolean(L, 1);
    requireSelf(L, "setRaiseOnHitEvent").raiseOnHit = on;
    return 0;
}

// setRaiseOnDeadEvent([on]): as setRaiseOnHitEvent, for enemies only.
int setRaiseOnDeadEvent(lua_State* L)
{
    const bool on = argsAre(L, "b") && lua_toboolean(L, 1);
    Actor& self = requireSelf(L, "setRaiseOnDeadEvent");
    auto* enemy = self.kind == KindEnemy ? dynamic_cast<EnemyActor*>(&self) : nullptr;
    if (!enemy) raiseScriptError(L, "'OnDead' event can only apply to enemy.");
    enemy->raiseOnDead = on;
    return 0;
}

void setNoEnemyCountFlag(FixedCall& c)
{
    Actor& self = requireSelf(c);
    if (auto* enemy = self.kind == KindEnemy ? dynamic_cast<EnemyActor*>(&self) : nullptr)
        enemy->noEnemyCount = c.boolean(0);
}

// Every enemy bullet and laser in the field goes at its next update.
void deleteAllEnemyBullets(FixedCall&)
{
    if (!playTask) return;
    for (ActorList* list : {&playTask->enemyBullets, &playTask->enemyLasers})
        for (auto& actor : *list)
            if (actor) actor->vanishing = true;
}

// ---- movers ----

Mover moverFrom(lua_State* L, int first, int operands)
{
    Mover m;
    m.delay = truncToInt(lua_tonumber(L, first));
    m.repeat = truncToInt(lua_tonumber(L, first + 1));
    m.op = truncToInt(lua_tonumber(L, first + 2));
    if (operands >= 1) m.a = lua_tonumber(L, first + 3);
    if (operands >= 2) m.b = lua_tonumber(L, first + 4);
    return m;
}

// addMover(delay, repeat, op[, a[, b]]): three to five numbers, no more.
int addMover(lua_State* L)
{
    const int list = matchArgumentLists(L, {"nnn", "nnnn", "nnnnn"});
    if (list < 0) raiseInvalidCall(L, "addMover");
    requireSelf(L, "addMover").addMover(moverFrom(L, 1, list));
    return 0;
}

// addMoverTo(id, delay, repeat, op[, a[, b]]): chosen by how many leading
// arguments are numbers; anything after the sixth is ignored.
int addMoverTo(lua_State* L)
{
    int operands = -1;
    if (argsStartWith(L, "nnnnnn")) operands = 2;
    else if (argsStartWith(L, "nnnnn")) operands = 1;
    else if (argsStartWith(L, "nnnn")) operands = 0;
    if (operands < 0) raiseInvalidCall(L, "addMoverTo");
    Actor* target = actorArgument(L, 1);
    if (!target) raiseNotAlive(L, "addMoverTo");
    target->addMover(moverFrom(L, 2, operands));
    return 0;
}

// ---- attached scripts ----

// attach(prefix): a string or number starts the attachment; anything else
// is quietly ignored.
int attach(lua_State* L)
{
    if (!argsStartWith(L, "s")) return 0;
    Actor& self = requireSelf(L, "attach");
    attachScript(self, stringArgument(L, 1));
    return 0;
}

void deattach(FixedCall& c)
{
    Actor& self = requireSelf(c);
    if (self.hasAttachedScript()) detachScript(self);
    c.returnNumber(0);
}

using R = BindingResult;

// The argument lists of the overloaded functions, for the reference.
const char* const setRaiseOnHitEventForms[] = {"on: boolean"};
const char* const setRaiseOnDeadEventForms[] = {"on: boolean"};
const char* const addMoverForms[] = {"delay: integer, repeat: integer, op: integer", "delay: integer, repeat: integer, op: integer, a: number", "delay: integer, repeat: integer, op: integer, a: number, b: number"};
const char* const addMoverToForms[] = {"target: id, delay: integer, repeat: integer, op: integer, ...", "target: id, delay: integer, repeat: integer, op: integer, a: number, ...", "target: id, delay: integer, repeat: integer, op: integer, a: number, b: number, ..."};
const char* const attachForms[] = {"prefix: string, ..."};

const Binding entries[] = {
    fixedBinding("setPos", "nn", R::None, setPos, "x, y"),
    fixedBinding("setZ", "n", R::None, [](FixedCall& c) { requireSelf(c).z = c.number(0); }, "z"),
    fixedBinding("setVector", "nn", R::None, setVector, "vx, vy"),
    fixedBinding("setAngle", "n", R::None, [](FixedCall& c) { requireSelf(c).setAngle(c.number(0)); }, "deg"),
    fixedBinding("setSpeed", "n", R::None, [](FixedCall& c) { requireSelf(c).setSpeed(c.number(0)); }, "v"),
    fixedBinding("accel", "n", R::None, [](FixedCall& c) { requireSelf(c).accel(c.number(0)); }, "dv"),
    fixedBinding("turn", "n", R::None, [](FixedCall& c) { requireSelf(c).turn(c.number(0)); }, "deg"),
    fixedBinding("setHeading", "n", R::None, [](FixedCall& c) { requireSelf(c).heading = c.number(0); }, "deg"),
    fixedBinding("turnHeading", "n", R::None, turnHeading, "deg"),
    fixedBinding("setHeadSync", "b", R::None, [](FixedCall& c) { requireSelf(c).headSync = c.boolean(0); }, "on"),
    fixedBinding("setIgnoreWait", "b", R::None, [](FixedCall& c) { requireSelf(c).ignoreWait = c.boolean(0); }, "on"),
    fixedBinding("release", "", R::None, [](FixedCall& c) { requireSelf(c).releaseRequested = true; }),
    fixedBinding("vanish", "", R::None, [](FixedCall& c) { requireSelf(c).vanishing = true; }),
    overloadedBinding("setRaiseOnHitEvent", setRaiseOnHitEvent, setRaiseOnHitEventForms),
    overloadedBinding("setRaiseOnDeadEvent", setRaiseOnDeadEvent, setRaiseOnDeadEventForms),
    overloadedBinding("addMover", addMover, addMoverForms),
    overloadedBinding("addMoverTo", addMoverTo, addMoverToForms),

    fixedBinding("setLife", "n", R::None, [](FixedCall& c) { requireSelf(c).life = c.number(0); }, "v"),
    fixedBinding("setPower", "n", R::None, [](FixedCall& c) { requireSelf(c).power = c.number(0); }, "v"),
    fixedBinding("setDamageFactor", "nn", R::None,
        [](FixedCall& c) {
            Actor& self = requireSelf(c);
            self.damageFactor = c.number(0);
            self.spellDamageFactor = c.number(1);
        }, "normal, spell"),
    fixedBinding("setScore", "i", R::None, [](FixedCall& c) { requireSelf(c).score = c.integer(0); }, "points"),
    fixedBinding("setImmortalTime", "i", R::None, [](FixedCall& c) { requireSelf(c).immortalTime = c.integer(0); }, "frames"),
    fixedBinding("setNoEnemyCountFlag", "b", R::None, setNoEnemyCountFlag, "on"),
    fixedBinding("deleteAllEnemyBullets", "", R::None, deleteAllEnemyBullets),

    overloadedBinding("attach", attach, attachForms),
    fixedBinding("deattach", "", R::Number, deattach),
    fixedBinding("isSpellCardAttached", "", R::Boolean,
        [](FixedCall& c) { c.returnBoolean(requireSelf(c).hasAttachedScript()); }),
};
} // namespace

const BindingTable bindActorTable{entries};
