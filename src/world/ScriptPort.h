#pragma once
// How the world raises script events without seeing the interpreter. The
// script runtime implements this and the program installs it once at
// start-up; with nothing installed, actors behave as if they had no script:
// no event runs, every hit is accepted, no attachment starts.

#include "world/ActorEvent.h"

#include <string_view>

class Actor;
class ScriptThread;

class ScriptPort {
public:
    virtual ~ScriptPort() = default;
    // The actor's own script event; for _OnHit the hit verdict (false only
    // when the script declined the hit), true otherwise.
    virtual bool raiseActorEvent(Actor& actor, ActorEvent event, double argument) = 0;
    // The attached script (spell cards, `attach`).
    virtual void attachScript(Actor& actor, std::string_view prefix) = 0;
    virtual void detachScript(Actor& actor) = 0;
    virtual void stepAttachedScript(Actor& actor) = 0;
    // Free the thread an attachment ran on.
    virtual void releaseThread(ScriptThread* thread) = 0;
};

extern ScriptPort* scriptPort;

// Lets an actor own its attachment's thread without knowing how threads end.
struct AttachedThreadDeleter {
    void operator()(ScriptThread* thread) const
    {
        if (scriptPort) scriptPort->releaseThread(thread);
    }
};
