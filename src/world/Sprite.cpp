/*
 * Moves and draws an image whose motion is held twice, as angle and speed and as the vector vx,
 * vy. The setters change the first pair and recompute the vector; after vx or vy is written
 * directly, syncFromVector goes the other way. move integrates only the vector, so a bare write to
 * angle or speed does not bend the path until a setter recomputes it.
 */
#include "world/Sprite.h"

#include "platform/Kit.h"
#include "shell/Draw.h"
#include "world/Angles.h"
#include "world/Truncate.h"

#include <cmath>
#include <cstdint>

Sprite::Sprite(double x, double y, int image)
{
    init(x, y, 0.0, 0.0, 0.0, false, image);
}

Sprite::Sprite(double x, double y, double angle, double speed, int image)
{
    init(x, y, angle, speed, angle, true, image);
}

Sprite::Sprite(double x, double y, double angle, double speed, double heading, int image)
{
    init(x, y, angle, speed, heading, false, image);
}

void Sprite::init(double px, double py, double a, double s, double h, bool sync, int img)
{
    angle = a;
    speed = s;
    image = img;
    x = prevX = px;
    y = prevY = py;
    vx = speed * std::cos(degToRad(angle));
    vy = speed * std::sin(degToRad(angle));
    headSync = sync;
    heading = h;
    int w = 0, hgt = 0;
    // When the size cannot be read, the shape is built from 0 by 0.
    if (!ImageSize(image, &w, &hgt)) w = hgt = 0;
    shape = HitShape::fromImageSize(w, hgt);
}

void Sprite::updateVelocity()
{
    const double r = degToRad(angle);
    vx = speed * std::cos(r);
    vy = speed * std::sin(r);
    if (headSync) heading = angle;
}

void Sprite::setAngle(double deg)
{
    angle = deg;
    updateVelocity();
}

void Sprite::setSpeed(double v)
{
    speed = v;
    updateVelocity();
}

void Sprite::turn(double deg)
{
    angle = wrapAngle(angle + deg);
    updateVelocity();
}

void Sprite::accel(double dv)
{
    speed += dv;
    updateVelocity();
}

void Sprite::syncFromVector()
{
    angle = radToDeg(std::atan2(vy, vx));
    // The speed is never negative: vx = -2 with vy = 0 gives speed 2 at angle 180.
    speed = std::sqrt(vx * vx + vy * vy);
    if (headSync) heading = angle;
}

void Sprite::clampAlpha()
{
    // NaN goes to 0 so that the blend parameter is always defined.
    if (!(alpha >= 0.0)) alpha = 0.0;
    else if (alpha > 255.0) alpha = 255.0;
}

bool Sprite::move(bool checkBounds)
{
    prevX = x;
    prevY = y;
    x += vx;
    y += vy;
    if (spin) heading = wrapAngle(heading + spinSpeed);
    clampAlpha();
    if (!checkBounds) return false;
    // Touching the border counts as inside. Wide arithmetic: a position far
    // outside must not overflow the sum.
    const int64_t left = static_cast<int64_t>(truncToInt(x)) + shape.left;
    const int64_t top = static_cast<int64_t>(truncToInt(y)) + shape.top;
    // With a width of 32, left may run from -32 to 384; at -33 or 385 the sprite is out.
    const bool inside = -static_cast<int64_t>(shape.width) <= left && left <= kFieldWidth &&
                        -static_cast<int64_t>(shape.height) <= top && top <= kFieldHeight;
    return !inside;
}

void Sprite::draw()
{
    if (!visible) return;
    // alpha is a public field and may have been written since the last move.
    clampAlpha();
    SetBlend(blendMode, truncToInt(alpha));
    const double px = truncToInt(x);
    const double py = truncToInt(y);
    if (scaleX == scaleY) {
        DrawSpriteRotated(px, py, scaleX, degToRad(heading), image, false, false);
    } else {
        drawImageCentered(image, false, px, py, scaleX, scaleY, degToRad(heading));
    }
}

void updateSprites(std::vector<std::unique_ptr<Sprite>>& sprites, bool checkBounds)
{
    size_t kept = 0;
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (sprites[i]->update(checkBounds)) {
            sprites[i].reset();
            continue;
        }
        // If the second of three sprites is dropped, the third moves to slot 1, kept ends at 2 and
        // the resize cuts off the emptied tail. The survivors keep their order.
        if (kept != i) sprites[kept] = std::move(sprites[i]);
        ++kept;
    }
    sprites.resize(kept);
}
