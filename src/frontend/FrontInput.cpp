#include "frontend/FrontInput.h"

bool playerPressed(int player, int button)
{
    const PlayerInput* in = playerInput(player);
    return in && in->pressed(button);
}

bool eitherPressed(int button) { return playerPressed(0, button) || playerPressed(1, button); }

int playerHeld(int player, int button)
{
    const PlayerInput* in = playerInput(player);
    return in && button >= 0 && button < kButtonCount ? in->held[button] : 0;
}
