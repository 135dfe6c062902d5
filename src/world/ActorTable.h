#pragma once
// The table through which scripts name actors: an actor's id is its slot.

#include <cstdint>

class Actor;

constexpr int kActorTableSize = 65536;

extern Actor* actorTable[kActorTableSize];
extern int nextIdHint;

// Empty every slot and reset the search hint (once at start-up, and by tests).
void clearActorTable();

// Put `actor` into the first free slot at or after the hint; -1 when all
// slots are taken (the caller refuses to create the actor).
int allocateActorId(Actor* actor);
// Empty the slot if it holds `actor`.
void releaseActorId(int id, const Actor* actor);

bool actorTableFull();
int liveActorCount();

// Bounds-checked lookups: null for an empty slot or an id outside the table.
inline Actor* actorAt(int id)
{
    return (id >= 0 && id < kActorTableSize) ? actorTable[id] : nullptr;
}
// A script's number: truncated toward zero; NaN, infinities and fractions
// below 0 or at 65,536 and above name no slot.
Actor* actorAtNumber(double id);
