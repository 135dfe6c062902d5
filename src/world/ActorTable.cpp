/*
 * Gives live actors a slot number that serves as their id. Allocation walks from nextIdHint around
 * the table to a free slot, and release empties a slot only for the actor that holds it.
 * liveActors must change together with the slots, because the full-table test relies on it.
 */
#include "world/ActorTable.h"

Actor* actorTable[kActorTableSize];
int nextIdHint = 0;

namespace {
int liveActors = 0;
}

void clearActorTable()
{
    for (Actor*& slot : actorTable) slot = nullptr;
    nextIdHint = 0;
    liveActors = 0;
}

int allocateActorId(Actor* actor)
{
    // Counting the live actors lets a full table refuse at once instead of
    // walking every slot.
    if (liveActors >= kActorTableSize) return -1;
    int id = nextIdHint;
    if (id < 0 || id >= kActorTableSize) id = 0;
    const int start = id;
    while (actorTable[id]) {
        id = (id + 1) % kActorTableSize;
        if (id == start) return -1;
    }
    // The hint stays on the slot just taken: after id 7 the next search tests 7 again, then goes
    // on to 8.
    if (id != nextIdHint) nextIdHint = id;
    actorTable[id] = actor;
    ++liveActors;
    return id;
}

void releaseActorId(int id, const Actor* actor)
{
    if (id < 0 || id >= kActorTableSize || actorTable[id] != actor || !actor) return;
    actorTable[id] = nullptr;
    --liveActors;
}

bool actorTableFull()
{
    return liveActors >= kActorTableSize;
}

int liveActorCount()
{
    return liveActors;
}

Actor* actorAtNumber(double id)
{
    // The negated form is what refuses NaN before the cast, since both comparisons are false for
    // it.
    if (!(id > -1.0 && id < kActorTableSize)) return nullptr;
    return actorTable[static_cast<int>(id)];
}
