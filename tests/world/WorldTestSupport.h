#pragma once
// Stand-ins for the stage play task and a player tank, for the actor
// kinds' tests.

#include "world/Actor.h"
#include "world/FieldTank.h"
#include "world/StageLink.h"

#include <memory>
#include <vector>

class FakeStage : public StageLink {
public:
    FakeStage() { stageLink = this; }
    ~FakeStage() override
    {
        if (stageLink == this) stageLink = nullptr;
    }
    void queueEffect(Actor* effect) override { effects.emplace_back(effect); }
    void enemyDown(bool counted) override
    {
        if (counted) --enemyCount;
        if (enemyCount <= 0) cleared = true;
    }

    std::vector<std::unique_ptr<Actor>> effects;
    int enemyCount = 10;
    bool cleared = false;
};

class FakeTank : public FieldTank {
public:
    FakeTank(double x, double y, int slot) : FieldTank(x, y, 0)
    {
        kind = KindPlayerTank;
        playerSlot = slot;
    }
    void tankLost() override {}
    void tankExits() override {}
};
