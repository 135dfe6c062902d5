/*
 * Runs an actor's life: the constructors take a slot in the actor table, update advances it by one
 * frame and draw shows it. In update the actor's own step event comes first, then the attached
 * script, the timers, the movers and at last the motion; a true result tells the owner to remove
 * it. Events go out through scriptPort, and only while hasEvents holds.
 */
#include "world/Actor.h"

#include "platform/Kit.h"
#include "shell/Draw.h"
#include "world/ActorTable.h"
#include "world/Angles.h"
#include "world/ScriptContext.h"
#include "world/Truncate.h"

Actor::Actor(double x, double y, double angle, double speed, int image) : Sprite(x, y, angle, speed, image)
{
    id = allocateActorId(this);
}

Actor::Actor(double x, double y, int image) : Sprite(x, y, image)
{
    id = allocateActorId(this);
}

Actor::Actor(double x, double y, double angle, double speed, double heading, int image, ScriptHost* state,
    const char* prefix)
    : Sprite(x, y, angle, speed, heading, image)
{
    id = allocateActorId(this);
    bindScript(state, prefix);
}

Actor::Actor(double x, double y, double angle, double speed, int image, ScriptHost* state, const char* prefix)
    : Sprite(x, y, angle, speed, image)
{
    id = allocateActorId(this);
    bindScript(state, prefix);
}

Actor::~Actor()
{
    // No event and no detach: the owner ends an attachment first when it
    // must. The thread itself is released so it does not outlive us.
    releaseActorId(id, this);
    // The shared pointer must not outlive the actor it names.
    if (currentActor == this) currentActor = nullptr;
}

void Actor::bindScript(ScriptHost* state, const char* prefix)
{
    scriptState = eventState = state;
    if (prefix) eventPrefix = std::make_unique<EventPrefix>(prefix);
}

void Actor::raiseStartEvent()
{
    if (hasEvents() && scriptPort) scriptPort->raiseActorEvent(*this, ActorEvent::Start, 0.0);
}

void Actor::raiseStepEvent()
{
    if (hasEvents() && scriptPort) scriptPort->raiseActorEvent(*this, ActorEvent::Step, 0.0);
}

bool Actor::raiseHitEvent(const Actor& other)
{
    // An actor without events, or one that did not ask for hit events, accepts every hit; so does
    // one without a port.
    if (!hasEvents() || !raiseOnHit) return true;
    return !scriptPort || scriptPort->raiseActorEvent(*this, ActorEvent::Hit, other.id);
}

void Actor::raiseVanishEvent(int reason)
{
    if (hasEvents() && scriptPort) scriptPort->raiseActorEvent(*this, ActorEvent::Vanish, reason);
}

void Actor::raiseDeadEvent()
{
    if (hasEvents() && scriptPort) scriptPort->raiseActorEvent(*this, ActorEvent::Dead, 0.0);
}

void Actor::attachScript(std::string_view name)
{
    if (scriptPort) scriptPort->attachScript(*this, name);
}

void Actor::detachScript()
{
    if (scriptPort) scriptPort->detachScript(*this);
}

void Actor::hit(Actor&) {}

bool Actor::update(bool checkBounds)
{
    // A mark set since the last frame is honoured before the wait is looked at, so an actor still
    // waiting can be removed.
    if (vanishing) {
        raiseVanishEvent(kVanishRemoved);
        return true;
    }
    // During a wait no event, timer, mover or motion runs and uptime stands still: wait = 3 skips
    // three frames and the fourth runs in full.
    if (!ignoreWait && wait > 0) {
        --wait;
        return false;
    }
    raiseStepEvent();
    // Comes before the vanish test, so an actor that is both released and marked during its step
    // event leaves without a vanish event.
    if (releaseRequested) dropScript();
    if (vanishing) {
        raiseVanishEvent(kVanishRemoved);
        return true;
    }
    if (scriptPort) scriptPort->stepAttachedScript(*this);
    // The timers drop before the movers run, so an immortalTime of 5 set by a mover is not
    // shortened in the same frame.
    if (immortalTime > 0) --immortalTime;
    if (intangibleTime > 0) --intangibleTime;
    ++uptime;
    runMovers();
    // move stands first in the test, so the actor still moves when a mover has just set vanishing.
    if (move(checkBounds) || vanishing) {
        raiseVanishEvent(kVanishRemoved);
        return true;
    }
    return false;
}

void Actor::runMovers()
{
    // Ops never call scripts, so the list cannot change under the walk;
    // finished movers are squeezed out in place.
    size_t kept = 0;
    const size_t count = movers.size();
    for (size_t i = 0; i < count; ++i) {
        Mover& m = movers[i];
        bool keep = true;
        // repeat counts the applications after the first. With delay 2 and repeat 1 a mover idles
        // for two passes, is applied in the third and fourth, and is then dropped.
        if (m.delay > 0) {
            --m.delay;
        } else {
            applyMover(m);
            if (m.repeat > 0) --m.repeat;
            else keep = false;
        }
        if (keep) {
            if (kept != i) movers[kept] = m;
            ++kept;
        }
    }
    movers.resize(kept);
}

void Actor::applyMover(const Mover& m)
{
    switch (m.op) {
    case MoverSetAngle: setAngle(m.a); break;
    case MoverSetSpeed: setSpeed(m.a); break;
    case MoverTurn: turn(m.a); break;
    case MoverAccel: accel(m.a); break;
    case MoverSetImage: image = truncToInt(m.a); break;
    case MoverSetPos:
        x = m.a;
        y = m.b;
        break;
    case MoverSetVector:
        vx = m.a;
        vy = m.b;
        syncFromVector();
        break;
    case MoverAddVector:
        vx += m.a;
        vy += m.b;
        syncFromVector();
        break;
    case MoverSetRadius: shape.radius = m.a; break;
    case MoverSetScale:
        scaleX = m.a;
        scaleY = m.b;
        break;
    case MoverAddScale:
        scaleX += m.a;
        scaleY += m.b;
        break;
    case MoverSetBlendMode: blendMode = truncToInt(m.a); break;
    case MoverSetAlpha: alpha = m.a; break;
    case MoverAddAlpha: alpha += m.a; break;
    case MoverSetImmortalTime: immortalTime = truncToInt(m.a); break;
    case MoverSetIntangibleTime: intangibleTime = truncToInt(m.a); break;
    case MoverVanish: vanishing = true; break;
    case MoverSetLaserSource:
        if (kind == KindEnemyLaser || kind == KindPlayerLaser) setLaserSource(m.a != 0.0);
        break;
    case MoverSetWait: wait = truncToInt(m.a); break;
    default: break;
    }
}

namespace {
// Bullets are drawn at their heading rounded to a step of two degrees, in
// [0, 360): on a sprite that small no one can see a degree, and the
// renderer then holds at most 180 turned copies of a bullet picture instead
// of turning one for every bullet. The heading itself stays exact.
constexpr double kBulletHeadingStep = 2.0;

double drawnBulletHeading(double heading)
{
    // round picks the nearest step and fmod folds a full turn: 359.5 becomes 360 and then 0, while
    // -3 becomes -4 and leaves as 356.
    const double step = std::fmod(kBulletHeadingStep * std::round(heading / kBulletHeadingStep), 360.0);
    return step < 0.0 ? step + 360.0 : step + 0.0; // no -0, a key of its own
}

} // namespace

ScreenRect Actor::screenRect() const
{
    return {wrappedSum(truncToInt(x), shape.left), wrappedSum(truncToInt(y), shape.top), shape.width, shape.height};
}

void Actor::draw()
{
    if (!visible) return;
    // Height lifts the picture ten pixels per unit of z and, further down, adds 0.2 to its scale:
    // z = 2 draws it 20 pixels higher and 0.4 larger.
    const double lift = y - 10.0 * z;
    const bool bullet = kind == KindEnemyBullet || kind == KindPlayerBullet;
    const double turn = degToRad(bullet ? drawnBulletHeading(heading) : heading);
    // A new enemy bullet shows its appear image while e falls from 1 towards 0, shrinking and
    // growing more opaque. With an appear time of 10 and uptime 5, e is 0.5, the scale 1.0 and the
    // alpha 64. An appear time of 0 fails this test, so the division below never meets it.
    if (kind == KindEnemyBullet && uptime < vars[kVarAppearTime]) {
        const double appearTime = vars[kVarAppearTime];
        const double e = (appearTime - uptime) / appearTime;
        SetBlend(1, truncToInt((1.0 - e) * 128.0));
        DrawSpriteRotated(truncToInt(x), truncToInt(lift), e + 0.5, turn, truncToInt(vars[kVarAppearImage]), false,
            false);
        return;
    }
    clampAlpha();
    SetBlend(blendMode, truncToInt(alpha));
    if (scaleX == scaleY) {
        DrawSpriteRotated(truncToInt(x), truncToInt(lift), scaleX + 0.2 * z, turn, image, false, false);
    } else {
        drawImageCentered(image, false, x, lift, scaleX + 0.2 * z, scaleY + 0.2 * z, turn);
    }
}
