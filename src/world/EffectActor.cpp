/*
 * Plays a descriptor's animation: the constructor queues its movers and a closing vanish, and
 * step() picks the cell from uptime. The descriptor is read at each step, so it must outlive the
 * effect.
 */
#include "world/EffectActor.h"

#include "world/EffectDescriptor.h"

#include <algorithm>

EffectDescriptor effectDescriptors[kEffectDescriptorCount];

EffectActor::EffectActor(const EffectDescriptor& d, double x, double y, double angle, double speed)
    : Actor(x, y, angle, speed, d.cells[0]), descriptor(&d)
{
    const int phases = std::clamp(d.phaseCount, 0, 4);
    for (int i = 0; i < phases; ++i) movers.push_back(d.phases[i]);
    movers.push_back(Mover{d.duration, 1, MoverVanish, 0.0, 0.0});
}

bool EffectActor::step()
{
    const int cells = std::clamp(descriptor->cellCount, 0, 16);
    // Zero or negative counts as 1, which avoids a division by zero.
    const int per = descriptor->framesPerCell > 0 ? descriptor->framesPerCell : 1;
    // With 4 frames per cell, uptime 0 to 3 shows cell 0 and uptime 9 shows cell 2.
    const int cell = uptime / per;
    // Once the cells are used up the last one stays.
    if (cell < cells) image = descriptor->cells[cell];
    return update(false);
}
