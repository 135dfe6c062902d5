#pragma once
// The mouse cursor as an actor, so scripts can follow it by id.

#include "world/Actor.h"

class CursorActor : public Actor {
public:
    CursorActor(int image, int hotX, int hotY, bool spin);

    void draw() override;
    // Follow the mouse, spin, never leave.
    bool step() override;

    int hotX;
    int hotY;
    bool shown = true;
};
