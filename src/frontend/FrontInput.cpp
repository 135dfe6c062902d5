/*
 * Answers button questions from the players' input records, treating a missing record as nothing
 * pressed.
 */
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

bool eitherRepeats(int button)
{
    // With one player holding, the repeats come at held counts 16, 20, 24 and so on.
    return eitherPressed(button) || ((playerHeld(0, button) > 15 || playerHeld(1, button) > 15) &&
                                        (playerHeld(0, button) + playerHeld(1, button)) % 4 == 0);
}
