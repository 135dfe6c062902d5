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

bool shapesOverlap(const HitShape& a, const HitShape& b)
{
    if (a.radius <= 0.0 || b.radius <= 0.0) return false;
    if (!(a.zBase <= b.zBase + b.zHeight && b.zBase <= a.zBase + a.zHeight)) return false;
    // In world shapes the centre fields hold the centre itself; the
    // difference of two ints may not fit an int.
    const int64_t dx = static_cast<int64_t>(a.centerDx) - b.centerDx;
    const int64_t dy = static_cast<int64_t>(a.centerDy) - b.centerDy;
    const double r = a.radius + b.radius;
    if (static_cast<double>(std::llabs(dx)) > r || static_cast<double>(std::llabs(dy)) > r) return false;
    const double dist2 = static_cast<double>(dx) * static_cast<double>(dx) + static_cast<double>(dy) * static_cast<double>(dy);
    return std::trunc(r * r) > dist2;
}
