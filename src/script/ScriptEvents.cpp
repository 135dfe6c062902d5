/*
 * Carries events from the world into Lua: an actor's events go to its own script or its attached
 * thread, host events to a global function by name. Each path sets currentActor before the call
 * and hands a failure to the reporters, unless told to ignore it. The own and the attached script
 * share releaseRequested, so attachScript and stepAttachedScript clear it before their call and
 * spend it afterwards.
 */
#include "script/ScriptEvents.h"

#include "script/ScriptErrors.h"
#include "script/ScriptHost.h"
#include "script/ScriptThread.h"
#include "shell/Fatal.h"
#include "world/Actor.h"
#include "world/ScriptContext.h"
#include "world/ScriptPort.h"

#include <lua.hpp>
#include <string>

bool raiseActorEvent(Actor& actor, ActorEvent event, double argument)
{
    // Without a script nothing can refuse, so a hit on such an actor counts.
    if (!actor.eventState || !actor.eventPrefix) return true;
    if (event == ActorEvent::Hit && !actor.raiseOnHit) return true;
    currentActor = &actor;
    const std::string& name = actor.eventPrefix->name(event);
    const bool takesArgument = event == ActorEvent::Hit || event == ActorEvent::Vanish;
    const bool wantsResult = event == ActorEvent::Hit;
    std::string error; // filled (and allocated) only on failure
    const ScriptCallResult r =
        callScriptFunction(*actor.eventState, name.c_str(), &argument, takesArgument ? 1 : 0, wantsResult, &error);
    if (r.failed) reportEventFailure(name, error);
    bool accepted = true;
    // Only a boolean false refuses the hit: nil, a number or a failure that was caught leaves it
    // accepted.
    if (wantsResult && r.value.type == ScriptValue::Boolean) accepted = r.value.boolean;
    // The release waits until the call is over, so a script is not dropped while it runs. After
    // Hit and Vanish the request stays pending.
    if (actor.releaseRequested &&
        (event == ActorEvent::Start || event == ActorEvent::Step || event == ActorEvent::Dead))
        actor.dropScript();
    return accepted;
}

namespace {
// Run one attached event on the actor's attachment. The prefix is shared
// for the call's length, so the names stay valid even if the script ends
// or replaces its own attachment meanwhile.
void raiseAttached(Actor& actor, ActorEvent event, const double* args, int argCount)
{
    ScriptThread* thread = actor.attachedThread.get();
    const std::shared_ptr<const EventPrefix> prefix = actor.attachedPrefix;
    if (!thread || !prefix) return;
    currentActor = &actor;
    const std::string& name = prefix->name(event);
    std::string error;
    if (callScriptFunction(*thread, name.c_str(), args, argCount, false, &error).failed)
        reportEventFailure(name, error);
}

// Release from an attached script ends the attachment only; the actor's
// own script goes on, so the request is spent here.
void endAttachmentIfReleased(Actor& actor)
{
    if (!actor.releaseRequested) return;
    // Detach first, clear second: a release called from _OnVanish is then spent too and cannot
    // reach the actor's own script.
    detachScript(actor);
    actor.releaseRequested = false;
}
} // namespace

void attachScript(Actor& actor, std::string_view prefix)
{
    // The old attachment ends, with its _OnVanish, even when there is no state to run a new one
    // in.
    if (actor.hasAttachedScript()) detachScript(actor);
    if (!actor.scriptState) return; // nothing to run it in
    actor.attachedThread.reset(createScriptThread(*actor.scriptState));
    actor.attachedPrefix = std::make_shared<const EventPrefix>(prefix);
    // A request left from earlier must not end the new attachment; one made in its _OnStart does,
    // below.
    actor.releaseRequested = false;
    raiseAttached(actor, ActorEvent::Start, nullptr, 0);
    endAttachmentIfReleased(actor);
}

void detachScript(Actor& actor)
{
    if (!actor.hasAttachedScript()) return;
    // Take the attachment off first: a detach or attach from inside its
    // _OnVanish then finds nothing to end twice.
    std::unique_ptr<ScriptThread, AttachedThreadDeleter> thread = std::move(actor.attachedThread);
    const std::shared_ptr<const EventPrefix> prefix = std::move(actor.attachedPrefix);
    actor.attachedThread.reset();
    actor.attachedPrefix.reset();
    currentActor = &actor;
    const std::string& name = prefix->name(ActorEvent::Vanish);
    const double one = 1.0;
    std::string error;
    // The thread and prefix are locals here, so both last until this call is over.
    if (callScriptFunction(*thread, name.c_str(), &one, 1, false, &error).failed) reportEventFailure(name, error);
}

void stepAttachedScript(Actor& actor)
{
    // Comes before the early return, so a stale request is cleared even with nothing attached.
    actor.releaseRequested = false;
    if (!actor.hasAttachedScript()) return;
    raiseAttached(actor, ActorEvent::Step, nullptr, 0);
    endAttachmentIfReleased(actor);
}

bool raiseHostEvent(ScriptHost& host, const char* name, ScriptReport report, Actor* self, const double* args,
    int argCount)
{
    currentActor = self;
    // Looked up ahead of the call, since a missing global would otherwise fail as an ordinary call
    // error, which a catcher may take; this one goes straight to fatalError.
    if (report == ScriptReport::HostRequired) {
        lua_State* L = host.state();
        lua_pushstring(L, name);
        lua_rawget(L, LUA_GLOBALSINDEX);
        const bool isFunction = lua_isfunction(L, -1);
        lua_pop(L, 1);
        if (!isFunction) fatalError("LuaQTR", "Function Not Declared");
    }
    std::string error;
    if (!callScriptFunction(host, name, args, argCount, false, &error).failed) return true;
    switch (report) {
    case ScriptReport::Event: reportEventFailure(name, error); break;
    case ScriptReport::Host:
    case ScriptReport::HostRequired: reportHostFailure(error); break;
    case ScriptReport::Ignore: break;
    }
    // Reached when the failure was ignored or a catcher took it.
    return false;
}

namespace {
class LuaScriptPort final : public ScriptPort {
public:
    bool raiseActorEvent(Actor& actor, ActorEvent event, double argument) override
    {
        // Without the leading :: the method would call itself.
        return ::raiseActorEvent(actor, event, argument);
    }
    void attachScript(Actor& actor, std::string_view prefix) override { ::attachScript(actor, prefix); }
    void detachScript(Actor& actor) override { ::detachScript(actor); }
    void stepAttachedScript(Actor& actor) override { ::stepAttachedScript(actor); }
    void releaseThread(ScriptThread* thread) override { destroyScriptThread(thread); }
};
} // namespace

ScriptPort& luaScriptPort()
{
    static LuaScriptPort port;
    return port;
}
