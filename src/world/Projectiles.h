#pragma once
// The engine's rules for new bullets and lasers: image and radius from the
// image argument, appear phase, power, side and ownership. The spawning
// functions construct the actor, apply these, and queue it under the list
// code returned (the spawn queue's codes: 0 enemy bullets, 2 player
// bullets, 4 enemy lasers, 5 player lasers).

#include "world/HitShape.h"

class Actor;
class LaserActor;

// The image argument N of the spawning functions: N > 0 is an image handle
// loaded by the script, N <= 0 names cell -N of the bullet sheet. Cells
// exist for -255 <= N <= 0; the functions refuse other values first.
bool bulletImageArgumentValid(int n);
// The image handle drawn for N (-1 for an invalid N).
int bulletImageFor(int n);

// createSimpleBullet / createBullet. `creator` is the current actor (may be
// null); `simple` marks a bullet without script (it records its parent).
int setUpBullet(Actor& bullet, int imageArg, int appear, double power, const Actor* creator, bool simple);

// createSimpleLaser / createLaser.
int setUpLaser(LaserActor& laser, int imageArg, double power, const Actor* creator, bool simple);

// Does the laser's beam, a thick segment from its position along its
// heading, touch a target's world shape?
bool laserHits(const LaserActor& laser, const HitShape& target);
