#include "play/Bot.h"

#include "play/GameState.h"
#include "play/PlayKinds.h"
#include "play/PlayTask.h"
#include "world/FieldTank.h"
#include "world/LaserActor.h"
#include "world/PlayMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

// How far ahead the bot looks, in frames, and how near a hazard must be to
// be looked at at all.
constexpr int kLookAhead[] = {2, 4, 8, 14, 20, 28};
constexpr int kMaxAhead = 28;
constexpr double kWatchRadius = 140.0;
// Clearance the bot wants around its hit circle: wide enough that a burst
// it has not quite foreseen (a turning or speeding shot) still misses.
constexpr double kMargin = 9.0;
// Frames without an enemy on the field before the bot heads for the exit:
// longer than the pauses between waves.
constexpr int kQuietBeforeExit = 600;
// The largest change of a shot's velocity in one frame that is taken for a
// steady curve, in pixels per frame per frame.
constexpr double kSteadyCurve = 0.4;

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

// The move 45 degrees to one side of move m (1..8) of kMoves.
int neighbourMove(int m, int side)
{
    // kMoves 1..8 in turning order: right, down-right, down, down-left,
    // left, up-left, up, up-right.
    static constexpr int kRing[8] = {1, 5, 3, 6, 2, 8, 4, 7};
    int at = 0;
    while (kRing[at] != m) ++at;
    return kRing[(at + side + 8) % 8];
}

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

// Where a shot will be `ahead` frames from now. A shot whose velocity
// changed since the last frame (one that speeds up, slows down or turns)
// is followed along that change, until a slowing shot would stop.
void predict(const Actor& b, const Bot::Drift* drift, int ahead, double& px, double& py)
{
    double t = ahead;
    if (!drift) {
        px = b.x + b.vx * t, py = b.y + b.vy * t;
        return;
    }
    const double along = b.vx * drift->ax + b.vy * drift->ay;
    if (along < 0) t = std::min(t, -(b.vx * b.vx + b.vy * b.vy) / along);
    const double curve = t * (t + 1) / 2;
    px = b.x + b.vx * t + drift->ax * curve;
    py = b.y + b.vy * t + drift->ay * curve;
}

// How much it hurts to be at (px, py) `ahead` frames from now: the
// shortfall of clearance to every hazard there, nearer frames weighing
// more.
struct Hazards {
    const PlayTask& stage;
    double x, y, tankRadius;
    const std::unordered_map<int, Bot::Drift>& drifts;

    bool watched(const Actor& a) const
    {
        return !a.vanishing && std::fabs(a.x - x) < kWatchRadius && std::fabs(a.y - y) < kWatchRadius;
    }

    double cost(double px, double py, int ahead) const
    {
        double total = 0;
        forEachGap(px, py, ahead, [&](double gap) {
            if (gap < kMargin) total += (kMargin - gap) * (kMargin - gap);
        });
        return total / ahead;
    }

    // The smallest clearance left at (px, py) `ahead` frames from now;
    // below 0 is a hit.
    double closest(double px, double py, int ahead) const
    {
        double least = std::numeric_limits<double>::max();
        forEachGap(px, py, ahead, [&](double gap) { least = std::min(least, gap); });
        return least;
    }

    template <class Add>
    void forEachGap(double px, double py, int ahead, Add add) const
    {
        for (const auto& b : stage.enemyBullets) {
            // Radius 0 never hits: scenery and harmless sparks.
            if (!b || b->shape.radius <= 0 || !watched(*b)) continue;
            const auto drift = drifts.find(b->id);
            double bx, by;
            predict(*b, drift == drifts.end() ? nullptr : &drift->second, ahead, bx, by);
            add(std::hypot(px - bx, py - by) - b->shape.radius - tankRadius);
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
    }
};

} // namespace

Bot::Handicap Bot::handicapFor(double skill)
{
    const double s = clampTo(skill, 0.0, 1.0), lack = 1.0 - s;
    Handicap h;
    if (s >= 1.0) return h;
    h.reactionFrames = static_cast<int>(std::lround(24 * lack));
    h.holdFrames = 1 + static_cast<int>(std::lround(6 * lack));
    h.slipChance = 0.2 * lack;
    h.lookAhead = 14 + static_cast<int>(std::lround(14 * s));
    h.cardDelay = static_cast<int>(std::lround(40 * lack));
    return h;
}

Bot::Bot(int player, double skill, uint32_t seed)
    : player(player), skill(clampTo(skill, 0.0, 1.0)), handicap(handicapFor(skill)),
      slips(seed * 2654435761u + 0x9e3779b9u * static_cast<uint32_t>(player + 1))
{
}

void Bot::decide(bool held[kButtonCount])
{
    for (int b = 0; b < kButtonCount; ++b) held[b] = false;
    ++frames;
    if (!playTask || player < 0 || player > 1) {
        pending.clear();
        return;
    }
    // Buttons act when pressed, so every press is followed by a release.
    bool pressFrame = frames % 2 == 0;
    switch (gameState.players[player].status) {
    case 0: held[BtnStart] = pressFrame; break;
    case 2:
    case 3: held[BtnFireA] = pressFrame; break;
    case 4: steer(held); break;
    default: break;
    }
    if (handicap.reactionFrames == 0) return;
    // The buttons decided now are pressed only after the reaction delay;
    // until the queue fills, the hands are still.
    uint8_t bits = 0;
    for (int b = 0; b < kButtonCount; ++b)
        if (held[b]) bits |= static_cast<uint8_t>(1u << b);
    pending.push_back(bits);
    bits = 0;
    if (static_cast<int>(pending.size()) > handicap.reactionFrames) {
        bits = pending.front();
        pending.pop_front();
    }
    for (int b = 0; b < kButtonCount; ++b) held[b] = (bits >> b) & 1u;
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

    // A free captive is fetched at once, fight or not, by the nearer of
    // the tanks in the field: a crew member left waiting is lost for good
    // when the next tank falls.
    const Actor* captive = nullptr;
    const FieldTank* other = playTask->tanks[1 - player];
    const bool fightOn = enemy.distance < std::numeric_limits<double>::max();
    if (!tank->carryingCaptive) {
        double best = std::numeric_limits<double>::max();
        for (const auto& c : playTask->captives)
            if (c && captiveIsFree(*c)) {
                const double d = std::hypot(c->x - x, c->y - y);
                if (d < best) best = d, captive = c.get();
            }
        if (captive && other && !other->carryingCaptive) {
            const double theirs = std::hypot(captive->x - other->x, captive->y - other->y);
            if (theirs < best || (theirs == best && player == 1)) captive = nullptr;
        }
    }

    // Where it would like to be when nothing threatens: on a free captive,
    // low in the field under the nearest enemy, or at the exit once the
    // field has stayed empty.
    double wantX = x, wantY = 420;
    if (captive) {
        wantX = captive->x;
        wantY = captive->y;
    } else if (fightOn) {
        wantX = x + enemy.dx;
    } else {
        if (quietFrames > kQuietBeforeExit && playTask->exitMarker) {
            wantX = playTask->exitMarker->x;
            wantY = playTask->exitMarker->y;
        }
    }

    // How the shots near it changed velocity since the last frame. A jump
    // larger than any steady curve (a shot re-aimed at once) says nothing
    // about the next frames.
    drifts.clear();
    std::unordered_map<int, std::pair<double, double>> velocities;
    for (const auto& b : playTask->enemyBullets) {
        if (!b || b->vanishing || b->id < 0 || std::fabs(b->x - x) > kWatchRadius || std::fabs(b->y - y) > kWatchRadius)
            continue;
        velocities[b->id] = {b->vx, b->vy};
        const auto seen = lastVelocities.find(b->id);
        if (seen == lastVelocities.end()) continue;
        const double ax = b->vx - seen->second.first, ay = b->vy - seen->second.second;
        const double change = std::hypot(ax, ay);
        if (change > 1e-9 && change < kSteadyCurve) drifts[b->id] = {ax, ay};
    }
    lastVelocities.swap(velocities);

    // Score the nine moves by the clearance they keep over the next frames,
    // plus a small pull toward where it wants to be.
    Hazards hazards{*playTask, x, y, tank->shape.radius, drifts};
    int best = 0;
    double bestCost = std::numeric_limits<double>::max();
    const PlayMap* map = playTask->map.get();
    for (int m = 0; m < 9; ++m) {
        const Path path(map, x, y, tank->z, kMoves[m][0] * speed, kMoves[m][1] * speed);
        double cost = 0;
        for (int ahead : kLookAhead)
            if (ahead <= handicap.lookAhead) cost += hazards.cost(path.x[ahead], path.y[ahead], ahead);
        double pull = std::hypot(path.x[8] - wantX, path.y[8] - wantY);
        cost += pull * 0.01;
        if (cost < bestCost) bestCost = cost, best = m;
    }
    if (skill < 1.0) {
        // A person keeps a direction held for a while and now and then
        // presses the one next to the one meant.
        if (moveLeft > 0) {
            --moveLeft;
            best = move;
        } else {
            if (best != 0 && std::uniform_real_distribution<double>(0, 1)(slips) < handicap.slipChance)
                best = neighbourMove(best, std::uniform_int_distribution<int>(0, 1)(slips) ? 1 : -1);
            move = best;
            moveLeft = handicap.holdFrames - 1;
        }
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
    // Cornered: every move leaves it badly short of room, or even the best
    // one is hit within the next few frames. The spell card (both buttons
    // held) makes the tank untouchable at once; a person finds it only
    // after a moment.
    const Path chosen(map, x, y, tank->z, kMoves[best][0] * speed, kMoves[best][1] * speed);
    const bool hitSoon = tank->immortalTime == 0 && (hazards.closest(chosen.x[2], chosen.y[2], 2) < 0 ||
                                                      hazards.closest(chosen.x[4], chosen.y[4], 4) < 0);
    cornered = bestCost > 60.0 || hitSoon ? cornered + 1 : 0;
    if (cornered > handicap.cardDelay) held[BtnFireA] = held[BtnFireB] = true;
}
