#include "play/Bot.h"

#include "play/FieldTank.h"
#include "play/GameState.h"
#include "play/PlayTask.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kDangerRadius = 56.0;

struct Target {
    double dx = 0, dy = 0, distance = std::numeric_limits<double>::max();
};

// The nearest actor of `list` to (x, y), as a vector from the tank to it.
void nearest(const ActorList& list, double x, double y, Target& best)
{
    for (const auto& a : list) {
        if (!a || a->vanishing) continue;
        double dx = a->x - x, dy = a->y - y;
        double d = std::hypot(dx, dy);
        if (d < best.distance) best = {dx, dy, d};
    }
}

void hold(bool held[kButtonCount], double dx, double dy)
{
    // A dead zone keeps the tank from jittering around a target.
    if (dx < -2) held[BtnLeft] = true;
    else if (dx > 2) held[BtnRight] = true;
    if (dy < -2) held[BtnUp] = true;
    else if (dy > 2) held[BtnDown] = true;
}

} // namespace

void Bot::decide(bool held[kButtonCount])
{
    for (int b = 0; b < kButtonCount; ++b) held[b] = false;
    ++frames;
    if (!playTask || player < 0 || player > 1) return;
    // Buttons act when pressed, so every press is followed by a release.
    bool pressFrame = frames % 2 == 0;
    switch (gameState.players[player].status) {
    case 0: held[BtnStart] = pressFrame; break;
    case 2:
    case 3: held[BtnFireA] = pressFrame; break;
    case 4: steer(held); break;
    default: break;
    }
}

void Bot::steer(bool held[kButtonCount])
{
    const FieldTank* tank = playTask->tanks[player];
    if (!tank) return;
    double x = tank->x, y = tank->y;

    Target danger;
    nearest(playTask->enemyBullets, x, y, danger);
    nearest(playTask->enemyLasers, x, y, danger);
    Target enemy;
    nearest(playTask->enemies, x, y, enemy);
    if (enemy.distance < danger.distance) danger = enemy;

    if (danger.distance < kDangerRadius) {
        // Straight away from it; along a wall, slide sideways instead.
        double ax = -danger.dx, ay = -danger.dy;
        if ((x < 24 && ax < 0) || (x > 360 && ax > 0)) ax = 0, ay = ay == 0 ? 1 : ay;
        if ((y < 32 && ay < 0) || (y > 448 && ay > 0)) ay = 0, ax = ax == 0 ? 1 : ax;
        hold(held, ax, ay);
    } else if (enemy.distance < std::numeric_limits<double>::max()) {
        // Line up under the nearest enemy, keeping to the lower field.
        hold(held, enemy.dx, y < 360 ? 1.0 : (y > 440 ? -1.0 : 0.0));
    } else if (playTask->exitMarker) {
        hold(held, playTask->exitMarker->x - x, playTask->exitMarker->y - y);
    }
    // Fire on a steady beat; a running weapon ignores the extra presses.
    held[BtnFireA] = frames % 6 == 0;
    held[BtnFireB] = frames % 120 == 63;
    // Cornered: the spell card (both buttons held).
    if (danger.distance < 14) held[BtnFireA] = held[BtnFireB] = true;
}
