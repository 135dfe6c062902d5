/*
 * Runs a scripted enemy's damage, walking image and death. hit() lowers life and, without
 * raiseOnDead, ends the enemy at once through dieDirectly(). With raiseOnDead it only notes the
 * killer; update() then raises the dead event on each call while life is at or below zero, and
 * dieByDeadEvent() finishes once vanishing is set. Both ways raise the vanish event, drop the
 * script, credit the score and tell the stage.
 */
#include "world/EnemyActor.h"

#include "platform/Kit.h"
#include "shell/Draw.h"
#include "shell/Sound.h"
#include "world/ActorTable.h"
#include "world/EffectActor.h"
#include "world/EffectDescriptor.h"
#include "world/Facing.h"
#include "world/FieldTank.h"
#include "world/ScoreLink.h"
#include "world/ScriptContext.h"
#include "world/StageLink.h"
#include "world/Truncate.h"
#include "world/WalkPattern.h"

#include <climits>

namespace {
constexpr int kSoundEnemyHit = 16;
constexpr int kSoundEnemyDown = 18;

const FieldTank* asTank(const Actor* actor)
{
    return actor && actor->kind == KindPlayerTank ? dynamic_cast<const FieldTank*>(actor) : nullptr;
}
} // namespace

EnemyActor::EnemyActor(double x, double y, double angle, double speed, const WalkPattern* pattern,
    ScriptHost* state, const char* prefix)
    : Actor(x, y, angle, speed, 0.0, pattern ? pattern->cells[0] : -1, state, prefix), walkPattern(pattern)
{
    // The hit circle is half the radius the Actor constructor left.
    shape.radius /= 2.0;
    kind = KindEnemy;
    immortalTime = 60;
    intangibleTime = 60;
}

bool EnemyActor::update(bool)
{
    if (raiseOnDead && life <= 0.0) {
        raiseDeadEvent();
        // The dead event may leave vanishing unset; the enemy then goes on updating and the event
        // is raised again on the next call.
        if (vanishing) {
            dieByDeadEvent();
            return true;
        }
    }
    const bool remove = Actor::update(false);
    if (walkPattern) {
        // The angle is read after Actor::update, so the image follows this frame's turn.
        const int d = directionIndex(angle, walkPattern->directionCount);
        const int period = framePeriod > 0 ? framePeriod : 1;
        // With a period of 8, a counter of 20 gives 20 / 8 = 2, the third cell of the row.
        const int frame = (animCounter / period) % 4;
        image = walkPattern->cells[4 * d + frame];
    }
    // Restart at 0 before the int would overflow.
    animCounter = animCounter < INT_MAX ? animCounter + 1 : 0;
    return remove;
}

void EnemyActor::draw()
{
    if (!visible) return;
    SetBlend(blendMode, truncToInt(alpha));
    // An immortal enemy blinks: drawn on even counts only.
    if (immortalTime % 2 == 0) drawImageCentered(image, false, x, y - 10.0 * z, scaleX, scaleY, 0.0);
}

void EnemyActor::hit(Actor& other)
{
    // When the other actor's hit event returns false the whole hit is dropped: no damage, no
    // credit, and the shot goes on.
    if (!other.raiseHitEvent(*this)) return;
    const Actor* master = actorAt(other.masterId);
    const FieldTank* tank = asTank(master);
    bool killed = false;
    const bool playerShot = other.kind == KindPlayerBullet || other.kind == KindPlayerLaser;
    // Damage counts only strictly inside the 384 x 480 field. Elsewhere the shot takes no life but
    // is still used up below, unless it is a laser or piercing.
    if (playerShot && x > 0 && x < 384 && y > 0 && y < 480) {
        // A tank with an attached script deals damage by its own factor: power 10 at factor 0.5
        // takes 5 life.
        const double factor = tank && tank->hasAttachedScript() ? spellDamageFactor : damageFactor;
        life -= other.power * factor;
        if (life <= 0.0) {
            killed = true;
            if (raiseOnDead) {
                // The score is paid later by dieByDeadEvent(), so the slot is kept until then.
                if (tank) killerSlot = tank->playerSlot;
            } else {
                dieDirectly(master);
            }
        } else {
            playSound(kSoundEnemyHit);
        }
    }
    if (tank && !killed) creditPlayer(tank->playerSlot, 10, 0.1);
    // Lasers and piercing bullets go on.
    if (other.kind != KindPlayerLaser && !(other.immortalTime > 0)) other.vanishing = true;
}

void EnemyActor::dieDirectly(const Actor* master)
{
    // The vanish event runs with the enemy side set; the earlier value is put back for whoever
    // called hit().
    const SpawnSide savedSide = spawnSide;
    spawnSide = SpawnSide::enemy;
    raiseVanishEvent(kVanishKilled);
    spawnSide = savedSide;
    vanishing = true;
    dropScript();
    queueStageEffect(new EffectActor(effectDescriptors[0], x, y - 10.0 * z, 0.0, 0.0));
    if (const FieldTank* tank = asTank(master)) creditPlayer(tank->playerSlot, score, 1.0);
    alive = false;
    playSound(kSoundEnemyDown);
    // The flag is inverted: noEnemyCount set passes false.
    if (stageLink) stageLink->enemyDown(!noEnemyCount);
}

void EnemyActor::dieByDeadEvent()
{
    spawnSide = SpawnSide::enemy;
    raiseVanishEvent(kVanishKilled);
    dropScript();
    // A slot of -1 means no player tank made the kill, so no one gets the score.
    if (killerSlot >= 0) creditPlayer(killerSlot, score, 1.0);
    alive = false;
    if (stageLink) stageLink->enemyDown(true);
}
