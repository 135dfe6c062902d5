#pragma once
// The global ordered list of tasks walked once per frame.

#include "shell/Task.h"

#include <cstddef>
#include <list>

class TaskList {
public:
    void append(Task* task);
    bool insertBefore(Task* task, Task* before);
    // Draw then update every task once; destroy those that finished. Tasks
    // appended during the pass are visited in the same pass.
    void runPass();
    // Destroy every task front to back.
    void destroyAll();
    bool contains(const Task* task) const;
    size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }

private:
    // A std::list keeps iterators of other entries valid while one is erased,
    // and new entries appended at the back are reached by the ongoing walk.
    std::list<Task*> entries;
};

extern TaskList taskList;
