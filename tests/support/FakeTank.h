#pragma once
// The one player-tank stand-in of the tests: a field tank without a
// character script that counts its steps, hits, losses and exits. A hit
// loses it unless `survivesHits`; losing or leaving marks its character as
// a real tank does and takes it out of the running stage's count.

#include "world/FieldTank.h"

#include <vector>

class FakeTank : public FieldTank {
public:
    // A negative radius keeps the hit shape the base actor gives it.
    FakeTank(double x, double y, int slot, int character = 0, double radius = -1.0);

    bool step() override;
    void hit(Actor& other) override;
    void tankLost() override;
    void tankExits() override;

    // Put it into its slot of the running stage (what the tank's entry does).
    void enter();

    bool survivesHits = false;
    int steps = 0;
    int lost = 0;
    int exits = 0;
    std::vector<int> hitBy;
};
