#pragma once
// The game keeps its state in globals (the task list, the actor table, the
// game state, the input records, the stage and banner pointers...). Every
// fixture that touches them derives from GameGlobalsTest, which puts them
// all back as a fresh process has them before the test's own members are
// made and after they are gone, so no test sees what another left behind.

#include <gtest/gtest.h>

void resetGameGlobals();

class GameGlobalsTest : public ::testing::Test {
protected:
    GameGlobalsTest() { resetGameGlobals(); }
    ~GameGlobalsTest() override { resetGameGlobals(); }
};
