/*
 * Turns a spawn's image argument, power and creator into a ready bullet or laser, and tests a beam
 * against a target. Both set-up functions resolve the image through bulletImageFor, let reshape
 * rebuild the hit shape, record ownership, then let the global spawnSide decide the kind and the
 * returned list code. spawnSide must therefore be right before either is called. laserHits later
 * reads the beam length that setUpLaser stored.
 */
#include "world/Projectiles.h"

#include "platform/Kit.h"
#include "shell/CommonAssets.h"
#include "world/ActorKind.h"
#include "world/Angles.h"
#include "world/LaserActor.h"
#include "world/ListCodes.h"
#include "world/ScriptContext.h"

#include <cmath>

namespace {

constexpr int kSheetCells = 256;
constexpr int kSheetColumns = 16;
constexpr int kFlashColumn = 15;

int cellImage(int cell)
{
    return (cell >= 0 && cell < kSheetCells) ? bulletImages[cell] : -1;
}

// The appear flash and laser glow of a cell's row.
int rowFlash(int cell)
{
    // Integer division finds the start of the row: cell 37 gives 16 * 2 + 15 = 47.
    return cellImage(kSheetColumns * (cell / kSheetColumns) + kFlashColumn);
}

void reshape(Actor& actor, int image)
{
    actor.image = image;
    int w = 0, h = 0;
    if (!ImageSize(image, &w, &h)) w = h = 0;
    actor.shape = HitShape::fromImageSize(w, h);
}

void setOwners(Actor& projectile, const Actor* creator, bool simple)
{
    if (!creator) return;
    // A player's own shots name the player as master; other creators pass on the master they have,
    // so chained spawns keep it.
    projectile.masterId = creator->kind == KindPlayerTank ? creator->id : creator->masterId;
    projectile.parentId = simple ? creator->id : 0;
}
} // namespace

bool bulletImageArgumentValid(int n)
{
    return n > 0 || n > -kSheetCells;
}

int bulletImageFor(int n)
{
    if (!bulletImageArgumentValid(n)) return -1;
    return n > 0 ? n : cellImage(-n);
}

int setUpBullet(Actor& bullet, int n, int appear, double power, const Actor* creator, bool simple)
{
    // reshape replaces the whole shape, so it has to run before the radius is set below.
    reshape(bullet, bulletImageFor(n));
    int appearImage = -1;
    if (n > 0) {
        bullet.shape.radius = 4.0;
        appearImage = n;
    } else if (bulletImageArgumentValid(n)) {
        // For n = -37 the radius comes from column 5 and the flash from cell 47.
        bullet.shape.radius = bulletRadius[(-n) % kSheetColumns];
        appearImage = rowFlash(-n);
    } else {
        bullet.shape.radius = 0.0;
    }
    bullet.z = creator ? creator->z : 0.0;
    bullet.vars[kVarAppearTime] = appear;
    bullet.vars[kVarAppearImage] = appearImage;
    bullet.intangibleTime = appear;
    bullet.power = power;
    setOwners(bullet, creator, simple);
    if (spawnSide == SpawnSide::player) {
        bullet.kind = KindPlayerBullet;
        bullet.shape.radius += 1.0;
        bullet.shape.zHeight += 0.2;
        return ListPlayerBullets;
    }
    bullet.kind = KindEnemyBullet;
    return ListEnemyBullets;
}

int setUpLaser(LaserActor& laser, int n, double power, const Actor* creator, bool simple)
{
    reshape(laser, bulletImageFor(n));
    laser.sourceImage = n > 0 ? cellImage(kFlashColumn) : rowFlash(-n);
    int w = 0, h = 0;
    laser.beamLength = ImageSize(laser.image, &w, &h) ? w : 0;
    laser.showSource = true;
    const bool alphaColumn = n <= 0 && bulletImageArgumentValid(n) && (-n) % kSheetColumns == 13;
    // Mode 1 needs both a laser without script and column 13; a script's own image gives 2.
    laser.blendMode = simple && alphaColumn ? 1 : 2;
    laser.power = power;
    setOwners(laser, creator, simple);
    if (spawnSide == SpawnSide::player) {
        laser.kind = KindPlayerLaser;
        return ListPlayerLasers;
    }
    laser.kind = KindEnemyLaser;
    return ListEnemyLasers;
}

namespace {
// The smaller angle between two directions, 0 to pi.
double angleBetween(double a, double b)
{
    double d = std::fabs(a - b);
    // The inputs come from atan2, so 3.0 and -3.0 differ by 6.0, which folds to about 0.28.
    if (d > kPi) d = 2.0 * kPi - d;
    return d;
}
} // namespace

bool laserHits(const LaserActor& laser, const HitShape& target)
{
    const HitShape beam = laser.worldShape();
    // The two z ranges must overlap; touching ends count.
    if (!(target.zBase - beam.zHeight <= beam.zBase && beam.zBase <= target.zBase + target.zHeight)) return false;

    const double theta = degToRad(laser.heading);
    const double length = laser.beamLength * laser.scaleX;
    const double sx = laser.x, sy = laser.y;
    const double ex = sx + length * std::cos(theta), ey = sy + length * std::sin(theta);
    const double px = target.centerDx, py = target.centerDy;

    // The centre must lie strictly between the ends along the beam.
    constexpr double kRightAngle = 1.57079632675;
    const double along = std::atan2(ey - sy, ex - sx);
    if (!(angleBetween(std::atan2(py - sy, px - sx), along) < kRightAngle)) return false;
    if (!(angleBetween(std::atan2(py - ey, px - ex), along) > kRightAngle)) return false;

    const double dx = ex - sx, dy = ey - sy;
    const double span = std::sqrt(dx * dx + dy * dy);
    if (!(span > 0.0)) return false;
    // The cross product divided by the length is the distance from the beam's axis. For a beam
    // from (0, 0) to (100, 0) and a target at (50, 10) with radius 4, it is 10: at scaleY 1 an
    // enemy laser reaches 3 + 4 = 7 and misses, a player laser reaches 8 + 4 = 12 and hits.
    const double distance = std::fabs(dx * (py - sy) - dy * (px - sx)) / span;
    const double half = laser.kind == KindEnemyLaser ? 3.0 : 8.0;
    return distance < half * laser.scaleY + target.radius;
}
