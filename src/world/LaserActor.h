#pragma once
// A beam: its image stretched from the actor's position along its heading.
// scaleX is the length factor, scaleY the thickness factor.

#include "world/Actor.h"

class LaserActor : public Actor {
public:
    // Unscripted (simple lasers).
    LaserActor(double x, double y, double angle, double scaleX, double scaleY, int image);
    // Scripted: events run the functions named by prefix in `state`.
    LaserActor(double x, double y, double angle, double scaleX, double scaleY, int image, ScriptHost* state,
        const char* prefix);

    void draw() override;
    // Lasers never leave by position: the update without the bounds test.
    bool step() override { return update(false); }
    void setLaserSource(bool on) override { showSource = on; }

    int beamLength = 0;
    bool showSource = true;
    int sourceImage = -1;
};
