/*
 * Centres an image's rectangle on the position using whole-number halves: 33 x 20 gives left -16,
 * top -10 and radius 16.
 */
#include "world/HitShape.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

HitShape HitShape::fromImageSize(int w, int h)
{
    HitShape s;
    s.left = -(w / 2);
    s.top = -(h / 2);
    s.width = w;
    s.height = h;
    s.radius = (w / 2 > h / 2) ? w / 2 : h / 2;
    return s;
}
