#pragma once
// An animation played once: cells from its descriptor, the descriptor's
// phase movers, and a Vanish mover at the end of its duration.

#include "world/Actor.h"

struct EffectDescriptor;

class EffectActor : public Actor {
public:
    // Kind 0 (engine-made); scripts' effects are given kind 7 by their creator.
    EffectActor(const EffectDescriptor& descriptor, double x, double y, double angle, double speed);

    bool step() override;

    const EffectDescriptor* descriptor; // not owned
};
