/*
 * Holds the installed score link and drops credits while it is null.
 */
#include "world/ScoreLink.h"

ScoreLink* scoreLink = nullptr;

void creditPlayer(int slot, int points, double contribution)
{
    if (scoreLink) scoreLink->creditPlayer(slot, points, contribution);
}
