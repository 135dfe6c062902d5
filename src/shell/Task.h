#pragma once
// Every per-frame object of the game is a Task in the global TaskList.

#include <cstdint>

class Task {
public:
    virtual ~Task() = default;
    // Advance one frame; true when the task is finished and may be destroyed.
    virtual bool update() = 0;
    virtual void draw() = 0;
    // Ask the task to end at its next update. The result is not used.
    virtual bool close() { return false; }

    bool alive = true;
};

// Append an owned task at the back of the list.
void appendTask(Task* task);
// Insert an owned task just before `before`; nothing happens (and the task is
// destroyed) when `before` is not in the list.
void insertTaskBefore(Task* task, Task* before);
