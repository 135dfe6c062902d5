#pragma once
// A scripted enemy: walks by its sheet's direction rows, takes damage from
// player bullets and lasers, and dies directly or through its "_OnDead".

#include "world/Actor.h"

struct WalkPattern;

class EnemyActor : public Actor {
public:
    EnemyActor(double x, double y, double angle, double speed, const WalkPattern* pattern, ScriptHost* state,
        const char* prefix);

    void draw() override;
    // Enemies never leave by position: checkBounds is ignored.
    bool update(bool checkBounds) override;
    // A player bullet or laser touched this enemy.
    void hit(Actor& other) override;

    const WalkPattern* walkPattern; // not owned
    int killerSlot = -1;
    int animCounter = 0;
    int framePeriod = 8;
    bool raiseOnDead = false;
    bool noEnemyCount = false;

private:
    void dieDirectly(const Actor* master);
    void dieByDeadEvent();
};
