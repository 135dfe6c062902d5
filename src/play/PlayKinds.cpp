#include "play/PlayKinds.h"

#include "world/CaptiveActor.h"
#include "world/EffectActor.h"
#include "world/EffectDescriptor.h"
#include "world/LaserActor.h"
#include "world/Projectiles.h"

std::unique_ptr<Actor> makeRemovalEffect(double x, double y)
{
    auto effect = std::make_unique<EffectActor>(effectDescriptors[2], x, y, 0.0, 0.0);
    // A full actor table leaves the effect without an id: drop it.
    if (!effect->hasId()) return nullptr;
    return effect;
}

bool laserTouches(Actor& laser, const HitShape& target)
{
    // Lasers are few; anything else in a laser list is tested as a circle.
    if (const auto* beam = dynamic_cast<const LaserActor*>(&laser)) return laserHits(*beam, target);
    return shapesOverlap(laser.worldShape(), target);
}

bool captiveIsFree(const Actor& captive)
{
    const auto* c = dynamic_cast<const CaptiveActor*>(&captive);
    return c && c->state == CaptiveActor::Waiting;
}
