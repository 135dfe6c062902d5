#pragma once
// Stand-ins for the stage play task and a player tank, for the actor
// kinds' tests.

#include "support/FakeTank.h"
#include "world/Actor.h"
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
