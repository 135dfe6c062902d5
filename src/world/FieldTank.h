#pragma once
// What the play update needs from a player tank in the field. The player
// tank derives from this; the play task holds the two tanks in play by
// this interface and never owns them.

#include "world/Actor.h"

class FieldTank : public Actor {
public:
    using Actor::Actor;

    // The tank is destroyed in play: its loss handling (the player event,
    // the character lost, a captive left behind, playersInPlay - 1).
    virtual void tankLost() = 0;
    // The tank leaves through the exit (the character exited, towed
    // captives rescued, playersInPlay - 1).
    virtual void tankExits() = 0;

    int characterIndex = 0;       // 0..7
    int playerSlot = -1;          // 0 or 1 while a player uses the tank
    bool carryingCaptive = false; // a captive follows the tank
};
