#pragma once
// The task that owns the mouse-cursor actor for the whole run. The cursor
// is never shown; the actor only tracks the mouse so scripts can follow it.

#include "shell/Task.h"

#include <memory>

class CursorActor;

class CursorTask : public Task {
public:
    CursorTask();
    ~CursorTask() override;
    CursorTask(const CursorTask&) = delete;
    CursorTask& operator=(const CursorTask&) = delete;

    bool update() override;
    void draw() override;

    int cells[2] = {-1, -1};
    std::unique_ptr<CursorActor> actor;
};

extern CursorTask* cursorTask;
