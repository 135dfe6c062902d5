#pragma once
// The continue offer on the result screen: yes or no, with the credits
// left. There is no time limit.

#include "shell/Task.h"

struct ContinuePromptCells {
    int title = -1, yes = -1, no = -1, help = -1;
};

class ContinuePrompt : public Task {
public:
    enum State { choosing = 0,
        decided = 1,
        fadingOut = 2 };
    enum Choice { yes = 0,
        no = 1 };

    explicit ContinuePrompt(const ContinuePromptCells& cells) : cells(cells) {}
    bool update() override;
    void draw() override;

    int frame = 0;
    int state = choosing;
    int choice = yes;

private:
    ContinuePromptCells cells;
};
