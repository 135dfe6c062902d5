#pragma once
// What the play passes need from particular actor kinds.

#include "world/HitShape.h"

#include <memory>

class Actor;

// The small effect left where the play update removed a bullet.
std::unique_ptr<Actor> makeRemovalEffect(double x, double y);
// Does the laser touch the target's world shape?
bool laserTouches(Actor& laser, const HitShape& target);
// A captive still waiting to be picked up.
bool captiveIsFree(const Actor& captive);
