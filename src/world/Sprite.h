#pragma once
// A moving, drawable image: the base of every actor, and used directly by
// the front-end scenes.

#include "world/HitShape.h"

#include <memory>
#include <vector>

class Sprite {
public:
    // Still image: no motion, heading 0, headSync off.
    Sprite(double x, double y, int image);
    // Moving image facing its direction of motion (headSync on).
    Sprite(double x, double y, double angle, double speed, int image);
    // Moving image with its own heading (headSync off).
    Sprite(double x, double y, double angle, double speed, double heading, int image);
    virtual ~Sprite() = default;

    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    virtual void draw();
    // One frame; true when the sprite left the field and should be dropped.
    virtual bool update(bool checkBounds) { return move(checkBounds); }

    // Movement step: integrate, spin, clamp alpha, and with checkBounds tell
    // whether the image rectangle no longer touches the field.
    bool move(bool checkBounds);

    void setAngle(double deg);
    void setSpeed(double v);
    void turn(double deg);
    void accel(double dv);
    void syncFromVector();

    double angle = 0.0;
    double speed = 0.0;
    HitShape shape;
    int image = 0;
    double x = 0.0;
    double y = 0.0;
    double prevX = 0.0;
    double prevY = 0.0;
    double vx = 0.0;
    double vy = 0.0;
    bool headSync = false;
    double heading = 0.0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    bool spin = false;
    double spinSpeed = 0.0;
    double alpha = 255.0;
    int blendMode = 1;
    bool visible = true;

protected:
    void clampAlpha();
    // Recompute the velocity from angle and speed; the heading follows when synced.
    void updateVelocity();

private:
    void init(double x, double y, double angle, double speed, double heading, bool headSync, int image);
};

constexpr int kFieldWidth = 384;
constexpr int kFieldHeight = 480;

// Update every sprite once, front to back; those whose update returns true
// are destroyed and taken out without disturbing the visit of the others.
void updateSprites(std::vector<std::unique_ptr<Sprite>>& sprites, bool checkBounds);
