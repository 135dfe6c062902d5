/*
 * Builds one full name per event in enum order, so name() can index directly by the event's value.
 */
#include "world/EventPrefix.h"

EventPrefix::EventPrefix(std::string_view prefix) : text_(prefix)
{
    for (int i = 0; i < kActorEventCount; ++i) {
        names_[i] = text_;
        names_[i] += actorEventSuffix(static_cast<ActorEvent>(i));
    }
}
