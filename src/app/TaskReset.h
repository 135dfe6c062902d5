#pragma once
// Decides what the task list holds after a reset: the tasks that last the
// whole run, and the front-end holder a run started at a stage takes away.
// Everything in app/ that starts over calls down to here, never up.

#include "shell/SceneFlow.h"

class Task;

// The tasks that live for the whole run (spell-card banners, cursor), at the
// end of the task list.
void appendLastingTasks();

// Start-up's first screen, appended inside a holder that dropFrontEnd can
// empty before the screen shows.
void appendFrontEnd(Task* screen);
// Take away the front-end screen that start-up queued, if it is still
// there (a run started straight at a stage).
void dropFrontEnd();

// Ends whatever runs (every task goes, the lasting ones come back); call
// between task passes.
void clearTasks();
// The same (every task goes, the lasting ones come back) and
// shows the title where `mode` says; call between task passes.
void clearToTitle(TitleMode mode);
