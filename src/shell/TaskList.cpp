/*
 * Keeps owned tasks in list order and walks them once a frame. A task is drawn before it is
 * updated, and one whose update returns true is unlinked and deleted.
 */
#include "shell/TaskList.h"

#include <algorithm>

TaskList taskList;

void TaskList::append(Task* task)
{
    if (task) entries.push_back(task);
}

bool TaskList::insertBefore(Task* task, Task* before)
{
    auto it = std::find(entries.begin(), entries.end(), before);
    if (!task || it == entries.end()) return false;
    entries.insert(it, task);
    return true;
}

void TaskList::runPass()
{
    for (auto it = entries.begin(); it != entries.end();) {
        Task* task = *it;
        if (!task) {
            it = entries.erase(it);
            continue;
        }
        task->draw();
        if (task->update()) {
            // The task may have unlinked nothing else; erase by position.
            it = entries.erase(it);
            delete task;
        } else {
            ++it;
        }
    }
}

void TaskList::destroyAll()
{
    while (!entries.empty()) {
        // The entry is popped before the delete and the loop tests the list afresh, so a task
        // appended by a destructor is destroyed too.
        Task* task = entries.front();
        entries.pop_front();
        delete task;
    }
}

bool TaskList::contains(const Task* task) const
{
    return std::find(entries.begin(), entries.end(), task) != entries.end();
}

void appendTask(Task* task)
{
    taskList.append(task);
}

void insertTaskBefore(Task* task, Task* before)
{
    if (!taskList.insertBefore(task, before)) delete task;
}
