#pragma once
// A sub-screen the title opens over itself. When it ends, the title asks it
// what was chosen instead of asking which screen it was.

#include "shell/Task.h"

// What the title does once its sub-screen has ended.
enum class TitleChoice {
    menu,     // back to the menu
    practice, // fade out into the practice game chosen
    replay,   // fade out into the replay chosen
    onlineNormal, // fade out into the network game the lobby started
    onlineExtra,
    onlinePractice, // practiceChoice holds the stage
};

class TitleOverlay : public Task {
public:
    virtual TitleChoice choice() const { return TitleChoice::menu; }
};
