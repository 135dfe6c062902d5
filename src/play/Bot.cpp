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
#include <vector>

namespace {

// How far ahead the bot looks, in frames: every frame at first, then more
// sparsely, so that a fast shot cannot slip between two looks near at
// hand. The far looks find the gap in a slow wall of shots in time to
// drive to it.
constexpr int kLookAhead[] = {1, 2, 3, 4, 5, 6, 8, 10, 12, 14, 17, 20, 24, 28, 32, 38, 45, 52, 60};
constexpr int kMaxAhead = 60;
// The looks' costs are weighed as when it looked six times in 28 frames.
constexpr double kLookWeight = 6.0 / 14;
// What a foreseen hit costs on top of the lost clearance: a path that is
// hit must lose to any that only grazes.
constexpr double kHitCost = 200.0;
// Two tanks on one spot are lost to one shot: each keeps this far from
// the other when it can.
constexpr double kTankRoom = 20.0;
// Clearance the bot wants around its hit circle: wide enough that a burst
// it has not quite foreseen (a turning or speeding shot) still misses.
constexpr double kMargin = 9.0;
// Extra room kept from the bodies of machines, which turn and lunge
// without warning.
constexpr double kBodyRoom = 16.0;
// Frames without an enemy on the field before the bot heads for the exit:
// longer than the pauses between waves.
constexpr int kQuietBeforeExit = 600;
// The largest change of a shot's velocity in one frame that is taken for a
// steady curve, in pixels per frame per frame.
constexpr double kSteadyCurve = 0.4;
// The largest turn of a laser in one frame, in degrees, taken for a steady
// sweep; a larger one is a beam re-aimed at once.
constexpr double kSteadyTurn = 6.0;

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
// changed since the last frame (one that speeds up, slows down, turns or
// falls) is followed along that change; one slowing straight down is
// followed only until it would stop.
void predict(double x, double y, double vx, double vy, const Bot::Drift* drift, int ahead, double& px, double& py)
{
    double t = ahead;
    if (!drift) {
        px = x + vx * t, py = y + vy * t;
        return;
    }
    const double along = vx * drift->ax + vy * drift->ay;
    const double across = vx * drift->ay - vy * drift->ax;
    if (along < 0 && std::fabs(across) < -0.2 * along) t = std::min(t, -(vx * vx + vy * vy) / along);
    const double curve = t * (t + 1) / 2;
    px = x + vx * t + drift->ax * curve;
    py = y + vy * t + drift->ay * curve;
}

// A shot or a machine the bot keeps clear of: its hit circle now (the
// circle the collision test uses, lifted by height) and how it moves.
struct Threat {
    double x, y, vx, vy;
    double radius; // the hit radius plus any room wanted around it
    double room;   // of which room, not part of a real hit
    const Bot::Drift* drift;
};

// The centre of an actor's hit circle, as the collision test places it.
void hitCentre(const Actor& a, double& cx, double& cy)
{
    cx = std::trunc(a.x) + a.shape.centerDx;
    cy = std::trunc(a.y - 10.0 * a.z) + a.shape.centerDy;
}

// How much it hurts to be at (px, py) `ahead` frames from now: the
// shortfall of clearance to every hazard there, nearer frames weighing
// more.
struct Hazards {
    std::vector<Threat> threats;
    std::vector<Bot::Beam> beams; // the lasers, as they stand and move
    std::vector<double> halves;   // each beam's half thickness
    double tankRadius = 0;

    double cost(double px, double py, int ahead) const
    {
        double total = 0;
        forEachGap(px, py, ahead, false, [&](double gap) {
            if (gap < kMargin) total += (kMargin - gap) * (kMargin - gap);
            if (gap < 0.5) total += kHitCost;
        });
        return total / ahead;
    }

    // The smallest clearance left at (px, py) `ahead` frames from now,
    // room round machines not counted; below 0 is a hit.
    double closest(double px, double py, int ahead) const
    {
        double least = std::numeric_limits<double>::max();
        forEachGap(px, py, ahead, true, [&](double gap) { least = std::min(least, gap); });
        return least;
    }

    template <class Add>
    void forEachGap(double px, double py, int ahead, bool bare, Add add) const
    {
        for (const Threat& t : threats) {
            double bx, by;
            predict(t.x, t.y, t.vx, t.vy, t.drift, ahead, bx, by);
            add(std::hypot(px - bx, py - by) - t.radius + (bare ? t.room : 0.0) - tankRadius);
        }
        for (size_t i = 0; i < beams.size(); ++i) {
            const Bot::Beam& b = beams[i];
            // A warning beam opens where it points; treat it as open. A
            // sweeping one is looked for where its turn takes it.
            const double len = std::max(0.0, b.length + b.grow * ahead);
            const double rad = (b.heading + b.turn * ahead) * 0.017453292519943295;
            const double sx = b.x + b.vx * ahead, sy = b.y + b.vy * ahead;
            const double ex = sx + len * std::cos(rad), ey = sy + len * std::sin(rad);
            add(segmentDistance(px, py, sx, sy, ex, ey) - halves[i] - tankRadius);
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
    h.planAhead = h.lookAhead + static_cast<int>(std::lround(32 * s * s * s * s));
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

    // How the shots changed velocity since the last frame. A jump larger
    // than any steady curve (a shot re-aimed at once) says nothing about
    // the next frames. Only shots that could reach the tank within the
    // look-ahead are followed.
    drifts.clear();
    std::unordered_map<int, std::pair<double, double>> velocities;
    Hazards hazards;
    hazards.tankRadius = tank->shape.radius;
    const int horizon = handicap.planAhead;
    const double tankReach = speed * horizon + kMargin + hazards.tankRadius + 4.0;
    for (const auto& b : playTask->enemyBullets) {
        // Radius 0 never hits: scenery and harmless sparks.
        if (!b || b->vanishing || b->id < 0 || b->shape.radius <= 0) continue;
        velocities[b->id] = {b->vx, b->vy};
        const Bot::Drift* drift = nullptr;
        double pull = 0;
        const auto seen = lastVelocities.find(b->id);
        if (seen != lastVelocities.end()) {
            const double ax = b->vx - seen->second.first, ay = b->vy - seen->second.second;
            const double change = std::hypot(ax, ay);
            if (change > 1e-9 && change < kSteadyCurve) {
                drift = &(drifts[b->id] = {ax, ay});
                pull = change * horizon * (horizon + 1) / 2;
            }
        }
        double cx, cy;
        hitCentre(*b, cx, cy);
        const double reach = tankReach + b->shape.radius + std::hypot(b->vx, b->vy) * horizon + pull;
        if (std::fabs(cx - x) > reach || std::fabs(cy - y) > reach) continue;
        hazards.threats.push_back({cx, cy, b->vx, b->vy, b->shape.radius, 0.0, drift});
    }
    lastVelocities.swap(velocities);
    for (const auto& e : playTask->enemies) {
        if (!e || e->vanishing || e->shape.radius <= 0) continue;
        double cx, cy;
        hitCentre(*e, cx, cy);
        const double reach = tankReach + e->shape.radius + kBodyRoom + std::hypot(e->vx, e->vy) * horizon;
        if (std::fabs(cx - x) > reach || std::fabs(cy - y) > reach) continue;
        hazards.threats.push_back({cx, cy, e->vx, e->vy, e->shape.radius + kBodyRoom, kBodyRoom, nullptr});
    }
    // Lasers: how each moved, turned and grew since the last frame.
    std::unordered_map<int, Beam> seenBeams;
    for (const auto& l : playTask->enemyLasers) {
        auto* laser = dynamic_cast<const LaserActor*>(l.get());
        if (!laser || laser->vanishing) continue;
        Beam now{laser->x, laser->y, laser->heading, laser->beamLength * laser->scaleX};
        const auto seen = beams.find(laser->id);
        if (seen != beams.end()) {
            const Beam& was = seen->second;
            const double turn = std::remainder(now.heading - was.heading, 360.0);
            if (std::fabs(turn) < kSteadyTurn) now.turn = turn;
            now.vx = now.x - was.x, now.vy = now.y - was.y;
            if (std::hypot(now.vx, now.vy) > 8.0) now.vx = now.vy = 0; // moved at once, not sliding
            now.grow = std::max(0.0, now.length - was.length);
        }
        seenBeams[laser->id] = now;
        hazards.beams.push_back(now);
        hazards.halves.push_back(3.0 * std::max(laser->scaleY, 1.0));
    }
    beams.swap(seenBeams);

    // Score the nine moves by the clearance they keep over the next frames,
    // plus a small pull toward where it wants to be.
    // The danger within the near look-ahead alone says whether the tank
    // has a moment to turn and shoot, or is cornered.
    int best = 0;
    double bestCost = std::numeric_limits<double>::max(), bestNear = 0;
    const PlayMap* map = playTask->map.get();
    for (int m = 0; m < 9; ++m) {
        const Path path(map, x, y, tank->z, kMoves[m][0] * speed, kMoves[m][1] * speed);
        double cost = 0, near = 0;
        for (int ahead : kLookAhead) {
            if (ahead > horizon) break;
            cost += hazards.cost(path.x[ahead], path.y[ahead], ahead);
            if (ahead <= handicap.lookAhead) near = cost;
        }
        cost *= kLookWeight;
        near *= kLookWeight;
        double pull = std::hypot(path.x[8] - wantX, path.y[8] - wantY);
        cost += pull * 0.01;
        if (other) {
            const double apart = std::hypot(path.x[8] - other->x, path.y[8] - other->y);
            if (apart < kTankRoom) cost += (kTankRoom - apart) * 0.05;
        }
        if (cost < bestCost) bestCost = cost, bestNear = near, best = m;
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
    if ((held[BtnFireA] || held[BtnFireB]) && bestNear < 1.0 && enemy.distance < 400) {
        held[BtnLeft] = held[BtnRight] = held[BtnUp] = held[BtnDown] = false;
        double a = std::atan2(enemy.dy, enemy.dx);
        hold(held, std::cos(a), std::sin(a));
    }
    // Cornered: every move leaves it badly short of room, or even the best
    // one is hit within the next few frames. The spell card (both buttons
    // held) makes the tank untouchable at once; a person finds it only
    // after a moment.
    const Path chosen(map, x, y, tank->z, kMoves[best][0] * speed, kMoves[best][1] * speed);
    bool hitSoon = false;
    for (int ahead = 1; ahead <= 4 && tank->immortalTime == 0; ++ahead)
        hitSoon = hitSoon || hazards.closest(chosen.x[ahead], chosen.y[ahead], ahead) < 0;
    cornered = bestNear > 60.0 || hitSoon ? cornered + 1 : 0;
    if (cornered > handicap.cardDelay) held[BtnFireA] = held[BtnFireB] = true;
}
