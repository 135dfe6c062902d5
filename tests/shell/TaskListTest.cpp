/*
 * Checks the order in which the task list draws, updates and destroys its tasks. Each Probe writes
 * what happens to it into `calls`, and the tests compare that record with the exact sequence
 * expected. Probes are made with new and handed to the list, which destroys them.
 */
#include "shell/TaskList.h"
#include "support/GameGlobals.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> calls;

struct Probe : Task {
    Probe(std::string name, int life) : name(std::move(name)), life(life) {}
    ~Probe() override { calls.push_back("~" + name); }
    void draw() override { calls.push_back("draw " + name); }
    bool update() override
    {
        calls.push_back("update " + name);
        if (spawn) {
            appendTask(spawn);
            // Cleared so that later updates do not append the same task again.
            spawn = nullptr;
        }
        // True asks the list to remove the task: a life of 1 ends at the first update, a life of 5
        // at the fifth.
        return --life <= 0;
    }
    std::string name;
    int life;
    Task* spawn = nullptr;
};

class TaskListFixture : public GameGlobalsTest {
protected:
    // Tasks left over from a test are destroyed with its fixture and still write their "~"
    // entries, so the record has to be emptied before the next one.
    void SetUp() override { calls.clear(); }
};

TEST_F(TaskListFixture, DrawBeforeUpdateAndRemovalKeepsTheWalkGoing)
{
    appendTask(new Probe("a", 1));
    appendTask(new Probe("b", 5));
    taskList.runPass();
    EXPECT_EQ(calls, (std::vector<std::string>{"draw a", "update a", "~a", "draw b", "update b"}));
    EXPECT_EQ(taskList.size(), 1u);
}

TEST_F(TaskListFixture, TaskAppendedDuringThePassRunsInThatPass)
{
    auto* a = new Probe("a", 5);
    a->spawn = new Probe("c", 1);
    appendTask(a);
    taskList.runPass();
    EXPECT_EQ(calls, (std::vector<std::string>{"draw a", "update a", "draw c", "update c", "~c"}));
}

TEST_F(TaskListFixture, InsertBeforeAndShutdownOrder)
{
    auto* a = new Probe("a", 5);
    auto* b = new Probe("b", 5);
    appendTask(a);
    appendTask(b);
    insertTaskBefore(new Probe("x", 5), b);
    // The made-up address serves only for comparison with the listed tasks; it must never be read
    // through.
    insertTaskBefore(new Probe("lost", 5), reinterpret_cast<Task*>(0x10)); // not in the list: destroyed
    EXPECT_EQ(taskList.size(), 3u);
    // Drops the "~lost" entry from the refused insertion, leaving only what destroyAll() writes.
    calls.clear();
    taskList.destroyAll();
    EXPECT_EQ(calls, (std::vector<std::string>{"~a", "~x", "~b"}));
}

} // namespace
