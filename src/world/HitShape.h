#pragma once
// Hit shape of a sprite: its image rectangle, a hit circle and a vertical
// extent. Local shapes are relative to the position; world shapes are in
// field pixels (Actor::worldShape).

#include <cmath>
#include <cstdint>
#include <cstdlib>

struct HitShape {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int centerDx = 0; // hit-circle centre: offset in a local shape,
    int centerDy = 0; // field pixel in a world shape
    double radius = 0.0;
    double zBase = 0.0;
    double zHeight = 0.3;

    // Local shape of an image of w x h pixels.
    static HitShape fromImageSize(int w, int h);
};

// Do two world shapes touch? Cheap rejections first (radii, heights, the
// bounding square); touching circles do not overlap. Inline: the collision
// passes ask it for every bullet.
inline bool shapesOverlap(const HitShape& a, const HitShape& b)
{
    if (a.radius <= 0.0 || b.radius <= 0.0) return false;
    if (!(a.zBase <= b.zBase + b.zHeight && b.zBase <= a.zBase + a.zHeight)) return false;
    // In world shapes the centre fields hold the centre itself; the
    // difference of two ints may not fit an int.
    const int64_t dx = static_cast<int64_t>(a.centerDx) - b.centerDx;
    const int64_t dy = static_cast<int64_t>(a.centerDy) - b.centerDy;
    const double r = a.radius + b.radius;
    if (static_cast<double>(std::llabs(dx)) > r || static_cast<double>(std::llabs(dy)) > r) return false;
    const double dist2 =
        static_cast<double>(dx) * static_cast<double>(dx) + static_cast<double>(dy) * static_cast<double>(dy);
    return std::trunc(r * r) > dist2;
}
