#include "play/Bot.h"

#include "play/GameState.h"
#include "play/PlayKinds.h"
#include "play/PlayTask.h"
#include "world/FieldTank.h"
#include "world/LaserActor.h"
#include "world/PlayMap.h"

#include <cmath>
#include <limits>

namespace {

// How far ahead the bot looks, in frames, and how near a hazard must be to
// be looked at at all.
constexpr int kLookAhead[] = {4, 8, 14, 20, 28};
constexpr int kMaxAhead = 28;
constexpr double kWatchRadius = 140.0;
// Clearance the bot wants around its hit circle: wide enough that a burst
// it has not quite foreseen (a turning or speeding shot) still misses.
constexpr double kMargin = 9.0;
// Frames without an enemy on the field before the bot heads for the exit:
// longer than the pauses between waves.
constexpr int kQuietBeforeExit = 600;

constexpr double kDiagonal = 0.70710678118654752;
// Stay first, so that a tie keeps the tank still.
constexpr double kMoves[9][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1},
    {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal},
    {kDiagonal, -kDiagonal}, {-kDiagonal, -kDiagonal}};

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
    if (dx < -0.3) held[BtnLeft] = true;
    else if (dx > 0.3) held[BtnRight] = true;
    if (dy < -0.3) held[BtnUp] = true;
    else if (dy > 0.3) held[BtnDown] = true;
}

double clampTo(double v, double lo, double hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Cells a tank at height z cannot enter: walls for walkers, or ground
// higher than it.
bool blocksTank(const PlayMap* map, double x, double y, double z)
{
    if (!map) return false;
    const int column = static_cast<int>(x), row = static_cast<int>(y);
    if (z <= 0 && (map->flagsAt(column, row) & kMapBlocksWalkers)) return true;
    return map->heightAt(column, row) * 0.1 > z;
}

// Where holding a move puts the tank after each of the next frames, moved
// the way the play update moves it: each axis stopped on its own, so it
// slides along a wall instead of passing through it.
struct Path {
    double x[kMaxAhead + 1], y[kMaxAhead + 1];

    Path(const PlayMap* map, double x0, double y0, double z, double dx, double dy)
    {
        x[0] = x0, y[0] = y0;
        for (int k = 1; k <= kMaxAhead; ++k) {
            double nx = clampTo(x[k - 1] + dx, 8, 376), ny = clampTo(y[k - 1] + dy, 16, 464);
            if (blocksTank(map, nx, y[k - 1], z)) nx = x[k - 1];
            if (blocksTank(map, x[k - 1], ny, z)) ny = y[k - 1];
            x[k] = nx, y[k] = ny;
        }
    }
};

// Distance from (px, py) to the segment (ax, ay)-(bx, by).
double segmentDistance(double px, double py, double ax, double ay, double bx, double by)
{
    double vx = bx - ax, vy = by - ay;
    double len2 = vx * vx + vy * vy;
    double t = len2 > 0 ? clampTo(((px - ax) * vx + (py - ay) * vy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
}

// How much it hurts to be at (px, py) `ahead` frames from now: the
// shortfall of clearance to every hazard there, nearer frames weighing
// more.
struct Hazards {
    const PlayTask& stage;
    double x, y, tankRadius;

    bool watched(const Actor& a) const
    {
        return !a.vanishing && std::fabs(a.x - x) < kWatchRadius && std::fabs(a.y - y) < kWatchRadius;
    }

    double cost(double px, double py, int ahead) const
    {
        double total = 0;
        auto add = [&](double gap) {
            if (gap < kMargin) total += (kMargin - gap) * (kMargin - gap);
        };
        for (const auto& b : stage.enemyBullets) {
            // Radius 0 never hits: scenery and harmless sparks.
            if (!b || b->shape.radius <= 0 || !watched(*b)) continue;
            add(std::hypot(px - (b->x + b->vx * ahead), py - (b->y + b->vy * ahead)) - b->shape.radius - tankRadius);
        }
        for (const auto& e : stage.enemies) {
            if (!e || !watched(*e)) continue;
            add(std::hypot(px - (e->x + e->vx * ahead), py - (e->y + e->vy * ahead)) - e->shape.radius - tankRadius -
                8.0);
        }
        for (const auto& l : stage.enemyLasers) {
            auto* laser = dynamic_cast<const LaserActor*>(l.get());
            if (!laser || laser->vanishing) continue;
            // A warning beam opens where it points; treat it as open.
            double len = laser->beamLength * laser->scaleX;
            double rad = laser->heading * 0.017453292519943295;
            double ex = laser->x + len * std::cos(rad), ey = laser->y + len * std::sin(rad);
            double half = 3.0 * std::max(laser->scaleY, 1.0);
            add(segmentDistance(px, py, laser->x, laser->y, ex, ey) - half - tankRadius);
        }
        return total / ahead;
    }
};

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
    const double x = tank->x, y = tank->y;
    if (tank->speed > speed) speed = tank->speed;

    Target enemy;
    nearest(playTask->enemies, x, y, enemy);
    quietFrames = enemy.distance < std::numeric_limits<double>::max() ? 0 : quietFrames + 1;

    // Where it would like to be when nothing threatens: low in the field
    // under the nearest enemy, on a free captive, or at the exit once the
    // field has stayed empty.
    double wantX = x, wantY = 420;
    if (enemy.distance < std::numeric_limits<double>::max()) {
        wantX = x + enemy.dx;
    } else {
        const Actor* captive = nullptr;
        if (!tank->carryingCaptive)
            for (const auto& c : playTask->captives)
                if (c && captiveIsFree(*c)) {
                    captive = c.get();
                    break;
                }
        if (captive) {
            wantX = captive->x;
            wantY = captive->y;
        } else if (quietFrames > kQuietBeforeExit && playTask->exitMarker) {
            wantX = playTask->exitMarker->x;
            wantY = playTask->exitMarker->y;
        }
    }

    // Score the nine moves by the clearance they keep over the next frames,
    // plus a small pull toward where it wants to be.
    Hazards hazards{*playTask, x, y, tank->shape.radius};
    int best = 0;
    double bestCost = std::numeric_limits<double>::max();
    const PlayMap* map = playTask->map.get();
    for (int m = 0; m < 9; ++m) {
        const Path path(map, x, y, tank->z, kMoves[m][0] * speed, kMoves[m][1] * speed);
        double cost = 0;
        for (int ahead : kLookAhead) cost += hazards.cost(path.x[ahead], path.y[ahead], ahead);
        double pull = std::hypot(path.x[8] - wantX, path.y[8] - wantY);
        cost += pull * 0.01;
        if (cost < bestCost) bestCost = cost, best = m;
    }
    hold(held, kMoves[best][0], kMoves[best][1]);

    // Fire on a steady beat; on those frames, if nothing is close, face
    // the nearest enemy first (a tank shoots where it last drove).
    held[BtnFireA] = frames % 6 == 0;
    held[BtnFireB] = frames % 120 == 63;
    if ((held[BtnFireA] || held[BtnFireB]) && bestCost < 1.0 && enemy.distance < 400) {
        held[BtnLeft] = held[BtnRight] = held[BtnUp] = held[BtnDown] = false;
        double a = std::atan2(enemy.dy, enemy.dx);
        hold(held, std::cos(a), std::sin(a));
    }
    // Cornered: every move leaves it badly short of room. The spell card
    // (both buttons held).
    if (bestCost > 60.0) held[BtnFireA] = held[BtnFireB] = true;
}
