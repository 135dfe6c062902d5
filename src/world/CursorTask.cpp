/*
 * Loads the cursor cells and owns the actor that uses the first of them, stepping and drawing it
 * with the task.
 */
#include "world/CursorTask.h"

#include "platform/Kit.h"
#include "world/CursorActor.h"

CursorTask* cursorTask = nullptr;

CursorTask::CursorTask()
{
    ImageLoadGrid("img\\cursor.gfx", 2, 2, 1, 32, 32, cells);
    actor = std::make_unique<CursorActor>(cells[0], 0, 0, true);
    actor->shown = false;
    cursorTask = this;
}

CursorTask::~CursorTask()
{
    actor.reset();
    for (int cell : cells) ImageDelete(cell);
    // Clear the global only if it still names this task, so a newer task stays reachable.
    if (cursorTask == this) cursorTask = nullptr;
}

bool CursorTask::update()
{
    actor->step();
    return false;
}

void CursorTask::draw()
{
    actor->draw();
}
