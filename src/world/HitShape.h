#pragma once
// Hit shape of a sprite: its image rectangle, a hit circle and a vertical
// extent. Local shapes are relative to the position; world shapes are in
// field pixels (Actor::worldShape).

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
// bounding square); touching circles do not overlap.
bool shapesOverlap(const HitShape& a, const HitShape& b);
