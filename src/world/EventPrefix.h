#pragma once
// An actor's event-function prefix together with the full function names
// built from it. The names are built once, when the prefix is set, so that
// raising an event every frame neither concatenates nor allocates.

#include "world/ActorEvent.h"

#include <string>
#include <string_view>

class EventPrefix {
public:
    explicit EventPrefix(std::string_view prefix);

    const std::string& text() const { return text_; }
    const std::string& name(ActorEvent e) const { return names_[static_cast<int>(e)]; }

private:
    std::string text_;
    std::string names_[kActorEventCount];
};
