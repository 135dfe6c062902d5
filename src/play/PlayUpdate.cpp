// One frame of stage play: the stage step, the end rules, the spawn flush
// and the passes over the lists with their collision tests.

#include "play/GameState.h"
#include "play/PlayKinds.h"
#include "play/PlayTask.h"
#include "script/ScriptEvents.h"
#include "script/ScriptWatchdog.h"
#include "shell/SceneFlow.h"
#include "world/Actor.h"
#include "world/ActorEvent.h"
#include "world/FieldTank.h"
#include "world/ScriptContext.h"
#include "world/Sprite.h"

#include <utility>

namespace {

// Visit every actor of `list` once, front to back; those for which
// `remove` answers true are destroyed and the walk goes on with the one
// that followed. Survivors keep their order.
// Actors lie all over the heap, and a pass over tens of thousands waits on
// memory more than it computes: the lines a pass reads first (the hit
// shape, the position, the collision fields) are asked for a few actors
// ahead. Only a hint; nothing read changes.
constexpr size_t kAhead = 8;
inline void prefetchActor(const Actor* a)
{
    __builtin_prefetch(&a->shape);
    __builtin_prefetch(&a->y);
    __builtin_prefetch(&a->intangibleTime);
}

template <typename Remove>
void sweep(ActorList& list, Remove remove)
{
    size_t kept = 0;
    // The size is read every round: a script may append a captive while
    // another list is walked, and the captives pass itself runs no script.
    for (size_t i = 0; i < list.size(); ++i) {
        if (i + kAhead < list.size()) prefetchActor(list[i + kAhead].get());
        if (remove(*list[i])) {
            list[i].reset();
            continue;
        }
        if (kept != i) list[kept] = std::move(list[i]);
        ++kept;
    }
    list.resize(kept);
}

bool characterLost(const FieldTank& tank)
{
    const int c = tank.characterIndex;
    return c >= 0 && c < kCharacterCount && gameState.characterState[c] == CharLost;
}

} // namespace

bool PlayTask::update()
{
    if (!alive) {
        if (cleared) changeScene(SceneStageCleared, 0, 0);
        else if (defeated) changeScene(SceneGameOver, 0, 0);
        return true;
    }
    ++framesPlayed;
    if (paused) return false;

    raiseHostEvent(*script, "stage_OnStep", ScriptReport::Host, nullptr);
    if (globalTimer == 0) timeOver();
    checkStageEnd();
    if (cleared) onFirstTankEnters(); // enemy fire melts away while the clear is shown

    // Each pass below runs the scripts of one side; what they fire or spawn
    // joins that side. The side of the last pass stays set until the next frame.
    spawnSide = SpawnSide::enemy;
    flushSpawnQueue();

    if (running()) {
        if (globalTimer > 0) --globalTimer;
    } else {
        runEndSequence();
    }

    exitMarker->update(false);
    updateEnemyBullets();
    updateEnemyLasers();
    spawnSide = SpawnSide::player;
    updatePlayerBullets();
    updatePlayerLasers();
    spawnSide = SpawnSide::enemy;
    updateEnemies();
    spawnSide = SpawnSide::player;
    updateTanks();
    updateCaptives();
    updateEffects();
    if (playersInPlay > 0) deployedOnce = true;
    return false;
}

void PlayTask::removalEffect(const Actor& bullet)
{
    enqueue(makeRemovalEffect(bullet.x, bullet.y - 10.0 * bullet.z), ListEffects);
}

void PlayTask::updateEnemyBullets()
{
    sweep(enemyBullets, [&](Actor& bullet) {
        if (!bullet.update(true) && !map->blockedByWalls(bullet, kMapBlocksBullets) && !map->blockedByTerrain(bullet))
            return false;
        removalEffect(bullet);
        return true;
    });
}

void PlayTask::updateEnemyLasers()
{
    sweep(enemyLasers, [](Actor& laser) { return laser.step(); });
}

void PlayTask::updatePlayerBullets()
{
    sweep(playerBullets, [&](Actor& bullet) {
        if (bullet.update(true)) {
            removalEffect(bullet);
            return true;
        }
        if (bullet.immortalTime == 0 &&
            (map->blockedByWalls(bullet, kMapBlocksBullets) || map->blockedByTerrain(bullet))) {
            removalEffect(bullet);
            bullet.raiseVanishEvent(kVanishRemoved);
            return true;
        }
        if (running() && bullet.intangibleTime == 0) hitEnemies(bullet);
        return false;
    });
    enemyGridValid = false;
}

void PlayTask::refreshEnemyGrid()
{
    if (enemyGridValid && enemyGridScripts == scriptRunCount()) return;
    enemyGrid.clear();
    for (size_t i = 0; i < enemies.size(); ++i)
        if (enemies[i]->alive) enemyGrid.insert(static_cast<int>(i), enemies[i]->worldShape());
    enemyGridValid = true;
    enemyGridScripts = scriptRunCount();
}

// One bullet may hit several enemies in a frame; each enemy's hit decides
// what becomes of it. The enemies are tested in their order, as if every
// one were, but only those the grid puts near the bullet. A hit runs
// script, which may move the bullet and any enemy: after one, the shape is
// taken again, the grid made again, and the walk goes on after the enemy hit.
void PlayTask::hitEnemies(Actor& bullet)
{
    HitShape shape = bullet.worldShape();
    size_t next = 0;
    for (bool again = true; again;) {
        again = false;
        refreshEnemyGrid();
        for (int candidate : enemyGrid.query(shape)) {
            const size_t i = static_cast<size_t>(candidate);
            if (i < next || i >= enemies.size()) continue;
            Actor& enemy = *enemies[i];
            if (!enemy.alive || !shapesOverlap(shape, enemy.worldShape())) continue;
            enemy.hit(bullet);
            shape = bullet.worldShape();
            next = i + 1;
            enemyGridValid = false;
            again = true;
            break;
        }
    }
}

void PlayTask::updatePlayerLasers()
{
    sweep(playerLasers, [&](Actor& laser) {
        if (laser.step()) return true;
        if (running() && laser.intangibleTime == 0)
            for (size_t i = 0; i < enemies.size(); ++i) {
                Actor& enemy = *enemies[i];
                if (enemy.alive && laserTouches(laser, enemy.worldShape())) enemy.hit(laser);
            }
        return false;
    });
}

void PlayTask::updateEnemies()
{
    sweep(enemies, [&](Actor& enemy) {
        if (enemy.update(true)) return true;
        // These only keep a walker out of blocked cells.
        map->blockedByWalls(enemy, kMapBlocksWalkers);
        map->blockedByTerrain(enemy);
        return false;
    });
}

void PlayTask::updateTanks()
{
    updateTank(0);
    updateTank(1);
}

void PlayTask::updateTank(int slot)
{
    FieldTank* tank = tanks[slot];
    if (!tank) return;
    if (tank->step()) {
        dropTank(slot);
        return;
    }
    map->blockedByWalls(*tank, kMapBlocksWalkers);
    map->blockedByTerrain(*tank);
    if (running() && map->blockedByWalls(*tank, kMapExitZone)) {
        tank->tankExits();
        dropTank(slot);
        return;
    }
    const HitShape& shape = playerShapes[slot] = tank->worldShape();
    if (!running()) return;

    // A tank tows at most one captive: the first free one it touches.
    for (size_t i = 0; i < captives.size() && !tank->carryingCaptive; ++i) {
        Actor& captive = *captives[i];
        if (captiveIsFree(captive) && shapesOverlap(shape, captive.worldShape())) captive.hit(*tank);
    }

    if (tank->immortalTime != 0) return;
    // Bullets first, then lasers, then enemies; the first touch is the hit.
    Actor* hazard = nullptr;
    for (size_t i = 0; i < enemyBullets.size() && !hazard; ++i) {
        if (i + kAhead < enemyBullets.size()) prefetchActor(enemyBullets[i + kAhead].get());
        Actor& bullet = *enemyBullets[i];
        if (bullet.intangibleTime <= 0 && shapesOverlap(shape, bullet.worldShape())) hazard = &bullet;
    }
    for (size_t i = 0; i < enemyLasers.size() && !hazard; ++i) {
        Actor& laser = *enemyLasers[i];
        if (laser.intangibleTime <= 0 && laserTouches(laser, shape)) hazard = &laser;
    }
    for (size_t i = 0; i < enemies.size() && !hazard; ++i) {
        Actor& enemy = *enemies[i];
        if (enemy.intangibleTime <= 0 && shapesOverlap(enemy.worldShape(), shape)) hazard = &enemy;
    }
    if (!hazard) return;
    tank->hit(*hazard);
    // A hit the hazard's _OnHit declined leaves the tank where it is.
    if (characterLost(*tank)) dropTank(slot);
}

void PlayTask::updateCaptives()
{
    sweep(captives, [](Actor& captive) { return captive.update(false); });
}

void PlayTask::updateEffects()
{
    sweep(effects, [](Actor& effect) { return effect.step(); });
}
