#pragma once
// The practice screen over the title: the stage (any stage reached in a
// real game, from practice.dat), the difficulty and the character the
// player starts with. FireA or Start plays, FireB goes back to the menu.

#include "frontend/TitleOverlay.h"

#include <vector>

class PracticeScreen : public TitleOverlay {
public:
    enum Row { rowStage = 0, rowDifficulty = 1, rowCrew = 2 };
    static constexpr int kRows = 3;

    PracticeScreen();
    bool update() override;
    void draw() override;
    TitleChoice choice() const override { return decided ? TitleChoice::practice : TitleChoice::menu; }

    // True once the player chose to play; practiceChoice then holds it.
    bool decided = false;
    int row = rowStage;
    std::vector<int> stages; // the reached stages, in game order (never empty)
    int stageAt = 0;         // index into stages
    bool expert = false;
    int character = 0;
    int frame = 0;
};

// The character names, for the screen ("Hazel" ... "Myrtle").
const char* crewName(int character);
