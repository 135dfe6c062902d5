#pragma once
// How the world raises script events. Lua-free: world/ and play/ call
// these without seeing the interpreter.

#include "world/ActorEvent.h"

#include <string_view>

class Actor;
class ScriptHost;

// Raise `event` on the actor's own script (its eventState and eventPrefix)
// with currentActor set to it. _OnHit passes `argument` (the other actor's
// id) and _OnVanish passes it as the reason; the others pass nothing.
// Returns the hit verdict for _OnHit (false only when the script answered
// false) and true otherwise. A failing call ends the game with
// reportEventError. After _OnStart, _OnStep and _OnDead a pending release
// drops the actor's script.
bool raiseActorEvent(Actor& actor, ActorEvent event, double argument = 0.0);

// The attached script (spell cards, `attach`): a thread of the actor's
// scriptState running <prefix>_OnStart / _OnStep / _OnVanish.
void attachScript(Actor& actor, std::string_view prefix);
void detachScript(Actor& actor);
// The per-frame attached step of the actor update: clears releaseRequested,
// raises the attached _OnStep, and ends the attachment if it released.
void stepAttachedScript(Actor& actor);

// How a failing host event is reported.
enum class ScriptReport {
    Event,        // "LuaQTR ERROR at <name>:\n<message>"
    Host,         // the message alone
    HostRequired, // as Host; and when the global is no function, "Function Not Declared"
    Ignore,       // nothing (the ending's OnVanish)
};

// Call the global `name` of `host` with currentActor = self (null for
// stage events). Returns false when the call failed and was ignored.
bool raiseHostEvent(ScriptHost& host, const char* name, ScriptReport report, Actor* self,
    const double* args = nullptr, int argCount = 0);

class ScriptPort;
// The world's way into the functions above; the program installs it once.
ScriptPort& luaScriptPort();
