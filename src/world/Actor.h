#pragma once
// Everything that moves on the play field: a sprite with a hit shape,
// combat numbers, an optional script binding, movement programs and a slot
// in the actor table.

#include "world/ActorEvent.h"
#include "world/ActorKind.h"
#include "world/ActorMemory.h"
#include "world/EventPrefix.h"
#include "world/Mover.h"
#include "world/ScriptPort.h"
#include "world/Sprite.h"
#include "world/Truncate.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

class ScriptHost;

// Image rectangle in field pixels, without the height lift.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

constexpr int kActorVarCount = 72;
// Script variables the engine itself uses.
constexpr int kVarEnemyParam = 64;
constexpr int kVarAppearTime = 70;
constexpr int kVarAppearImage = 71;

class Actor : public Sprite {
public:
    // Unscripted, moving, facing its motion (bullets, lasers, captives, effects).
    Actor(double x, double y, double angle, double speed, int image);
    // Unscripted and still (cursor, player tank).
    Actor(double x, double y, int image);
    // Scripted with its own heading (enemies).
    Actor(double x, double y, double angle, double speed, double heading, int image, ScriptHost* state,
        const char* prefix);
    // Scripted, facing its motion (scripted bullets and lasers).
    Actor(double x, double y, double angle, double speed, int image, ScriptHost* state, const char* prefix);
    ~Actor() override;

    static void* operator new(std::size_t bytes) { return allocateActorMemory(bytes); }
    static void operator delete(void* memory, std::size_t bytes) { releaseActorMemory(memory, bytes); }

    // Virtual slots in order: draw, update, hit, step.
    void draw() override;
    // One frame of life; true = remove now (the owner then destroys it).
    bool update(bool checkBounds) override;
    // This actor was touched by `other`; the base does nothing.
    virtual void hit(Actor& other);
    // The per-frame call for lasers, effects, the cursor and tanks: an
    // update without the field-bounds test unless a kind says otherwise.
    virtual bool step() { return update(false); }
    // Mover op 18 on lasers; other kinds ignore it.
    virtual void setLaserSource(bool) {}

    // Events (no-ops for actors without a script binding).
    void raiseStartEvent();
    void raiseStepEvent();
    // false when the script declined the hit.
    bool raiseHitEvent(const Actor& other);
    void raiseVanishEvent(int reason);
    void raiseDeadEvent();
    bool hasEvents() const { return eventState && eventPrefix; }
    // Forget the actor's own script: no further events, not even _OnVanish.
    void dropScript() { eventPrefix.reset(); }

    void attachScript(std::string_view name);
    void detachScript();
    bool hasAttachedScript() const { return attachedThread && attachedPrefix; }

    // Apply one mover pass (normally part of update).
    void runMovers();
    void addMover(const Mover& m) { movers.push_back(m); }

    // Inline: the collision passes take it for every bullet.
    HitShape worldShape() const
    {
        HitShape s = shape;
        const int px = truncToInt(x);
        const int py = truncToInt(y - 10.0 * z);
        s.left = wrappedSum(s.left, px);
        s.top = wrappedSum(s.top, py);
        s.centerDx = wrappedSum(px, shape.centerDx);
        s.centerDy = wrappedSum(py, shape.centerDy);
        s.zBase = z + shape.zBase;
        return s;
    }
    ScreenRect screenRect() const;

    // False only when the actor table was full at construction: the actor
    // has no id and must be discarded by its creator.
    bool hasId() const { return id >= 0; }

    // What every update and collision test reads comes first, beside the
    // sprite's own fields, so that a pass over tens of thousands of actors
    // reads few cache lines of each.
    int kind = KindInternal;
    int intangibleTime = 0;
    double z = 0.0;
    int immortalTime = 0;
    int wait = 0;
    int uptime = 0;
    bool ignoreWait = false;
    bool releaseRequested = false;
    bool vanishing = false;
    bool alive = true;
    std::vector<Mover> movers;
    std::unique_ptr<ScriptThread, AttachedThreadDeleter> attachedThread; // null = absent
    ScriptHost* eventState = nullptr;                                  // not owned; null = no events
    std::unique_ptr<EventPrefix> eventPrefix;                          // null = absent
    int id = -1;
    bool raiseOnHit = false;
    int score = 0;
    double life = 1.0;
    double power = 1.0;
    double damageFactor = 1.0;
    double spellDamageFactor = 1.0;
    int parentId = 0;
    int masterId = 0;
    ScriptHost* scriptState = nullptr;                 // not owned
    std::shared_ptr<const EventPrefix> attachedPrefix; // null = absent
    std::array<double, kActorVarCount> vars{};

private:
    // Pixel sums wrap like the machine's int arithmetic instead of overflowing.
    static int wrappedSum(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }

    void bindScript(ScriptHost* state, const char* prefix);
    void applyMover(const Mover& m);
};
