#pragma once
// The events an actor raises into its script, by suffix of the event prefix.

#include <cstdint>

enum class ActorEvent : uint8_t { Start,
    Step,
    Hit,
    Vanish,
    Dead };

constexpr int kActorEventCount = 5;

constexpr const char* actorEventSuffix(ActorEvent e)
{
    switch (e) {
    case ActorEvent::Start: return "_OnStart";
    case ActorEvent::Step: return "_OnStep";
    case ActorEvent::Hit: return "_OnHit";
    case ActorEvent::Vanish: return "_OnVanish";
    case ActorEvent::Dead: return "_OnDead";
    }
    return "";
}

// Reasons passed to _OnVanish.
constexpr int kVanishRemoved = 1;
constexpr int kVanishKilled = 2;
