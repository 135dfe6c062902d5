#pragma once
// A lost comrade waiting on the field; a tank that touches it tows it until
// it is delivered through an exit (or at a boss clear).

#include "world/Actor.h"

#include <cstdint>

struct WalkPattern;
class FieldTank;

class CaptiveActor : public Actor {
public:
    enum State { Waiting = 0,
        Carried = 1,
        Delivered = 2 };

    CaptiveActor(int characterIndex, bool fromLostTank, double x, double y, const WalkPattern* pattern);

    void draw() override;
    bool update(bool checkBounds) override;
    // A tank carrying no captive touched this one.
    void hit(Actor& other) override;

    const WalkPattern* walkPattern; // not owned
    int characterIndex;
    int state = Waiting;
    bool fromLostTank;
    uint8_t animCounter = 0;
    FieldTank* carrier = nullptr; // not owned
};

// Back to waiting: facing down, standing still, no carrier.
void releaseCaptive(CaptiveActor& captive);
