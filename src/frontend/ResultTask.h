#pragma once
// The result screen after a game: the continue offer while continues are
// left, name registration when the score enters its ranking table, that
// table, and then back to the logo and the title. A continue restarts the
// stage the game was lost on.

#include "frontend/ContinuePrompt.h"
#include "frontend/NameEntry.h"
#include "frontend/RankingViewer.h"
#include "shell/Task.h"

#include <memory>

class ResultTask : public Task {
public:
    enum Phase {
        fadeIn = 0,
        rankingCheck = 1,
        naming = 2,
        registering = 3,
        namingFades = 4,
        showTable = 5,
        tableShown = 6,
        offerContinue = 7,
        continueChoosing = 8,
        continueFades = 9,
    };

    ResultTask();
    ~ResultTask() override;
    bool update() override;
    void draw() override;

    // The result screen in the task list, or null (the headless bot watches it).
    static ResultTask* current;

    // The table the finished game belongs to.
    static int gameTable();

    int phase = fadeIn;
    int frame = 0;
    int background = -1;
    int parts = -1;
    int table = 0;
    std::unique_ptr<NameEntry> nameEntry;
    std::unique_ptr<RankingViewer> rankingViewer;
    std::unique_ptr<ContinuePrompt> continuePrompt;

private:
    void checkRanking();
    void registerName();
    NameEntryCells entryCells;
    ContinuePromptCells promptCells;
    int derived[8];
    int derivedCount = 0;
};
