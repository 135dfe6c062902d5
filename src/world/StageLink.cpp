/*
 * Passes new effects to the installed stage or deletes them; Actor.h makes the type complete for
 * that delete.
 */
#include "world/StageLink.h"

#include "world/Actor.h"

StageLink* stageLink = nullptr;

void queueStageEffect(Actor* effect)
{
    if (stageLink) stageLink->queueEffect(effect);
    else delete effect;
}
