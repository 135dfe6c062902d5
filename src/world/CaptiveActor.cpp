/*
 * Keeps a captive standing on the field until a player tank touches it, then has it trail 32
 * pixels behind that tank. hit() takes it from Waiting to Carried and stores the carrier; from
 * then on update() steers toward the point behind the carrier and picks the walk cell, and draw()
 * shows it by state. Once the state is Delivered, update() returns true and draw() shows nothing.
 * The carrier is a plain pointer read on each update while Carried, so it must stay valid until
 * releaseCaptive() clears it or the state changes.
 */
#include "world/CaptiveActor.h"

#include "platform/Kit.h"
#include "shell/Sound.h"
#include "world/Angles.h"
#include "world/Facing.h"
#include "world/FieldTank.h"
#include "world/Truncate.h"
#include "world/WalkPattern.h"

#include <cmath>

namespace {
constexpr int kSoundRescue = 53;

int cellFor(const WalkPattern* pattern, double angle, int frame)
{
    if (!pattern) return -1;
    // Four cells per direction row: 90 degrees with 4 directions gives row 2, so cells 8 to 11.
    return pattern->cells[4 * directionIndex(angle, pattern->directionCount) + frame];
}
} // namespace

CaptiveActor::CaptiveActor(int index, bool lost, double x, double y, const WalkPattern* pattern)
    : Actor(x, y, 90.0, 0.0, cellFor(pattern, 90.0, 0)), walkPattern(pattern), characterIndex(index),
      fromLostTank(lost)
{
}

// Clears only the captive's side of the link; the tank's carryingCaptive flag keeps its value.
void releaseCaptive(CaptiveActor& captive)
{
    captive.angle = 90.0;
    captive.speed = 0.0;
    captive.vx = captive.vy = 0.0;
    captive.heading = 90.0;
    captive.state = CaptiveActor::Waiting;
    captive.carrier = nullptr;
}

void CaptiveActor::hit(Actor& other)
{
    // A captive already carried ignores further touches, so a second tank cannot take it over.
    if (state != Waiting || other.kind != KindPlayerTank) return;
    auto* tank = dynamic_cast<FieldTank*>(&other);
    if (!tank) return;
    carrier = tank;
    tank->carryingCaptive = true;
    state = Carried;
    playSound(kSoundRescue);
}

bool CaptiveActor::update(bool)
{
    if (state == Delivered) return true;
    if (state == Carried && carrier) {
        // With the carrier at (100, 100) and angle 90, behind is 270 degrees and the target is
        // (100, 68).
        const double behind = degToRad(carrier->angle + 180.0);
        const double tx = carrier->x + 32.0 * std::cos(behind);
        const double ty = carrier->y + 32.0 * std::sin(behind);
        const double dx = tx - x, dy = ty - y;
        // The squared distance is compared with 4.0: closer than 2 pixels the captive is put on
        // the spot and turned like its carrier, which keeps it from jittering around the target.
        if (dx * dx + dy * dy < 4.0) {
            x = tx;
            y = ty;
            angle = carrier->angle;
            speed = 0.0;
        } else {
            double toward = radToDeg(std::atan2(dy, dx));
            // atan2 gives -180 to 180 degrees; negatives are shifted into 0 to 360, so -90 becomes
            // 270.
            if (toward < 0.0) toward += 360.0;
            angle = toward;
            speed = 2.0;
        }
        updateVelocity();
        // The counter runs from 0 to 31, so dividing by 8 shows each of the four frames for 8
        // updates.
        animCounter = static_cast<uint8_t>((animCounter + 1) % 32);
        image = cellFor(walkPattern, angle, animCounter / 8);
    }
    return Actor::update(false);
}

void CaptiveActor::draw()
{
    SetBlend(1, 255);
    if (state == Waiting) {
        // A waiting captive alternates between 20 frames tinted and 20 frames at full brightness.
        if (uptime % 40 < 20) SetBrightness(128, 128, 0);
        else SetBrightness(255, 255, 255);
    } else if (state == Carried) {
        SetBrightness(255, 255, 255);
    } else {
        return;
    }
    DrawSpriteRotated(truncToInt(x), truncToInt(y), 1.0, 0.0, image, false, false);
}
