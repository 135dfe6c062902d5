#pragma once
// A short floating text over the sidebar: a paid spell-card bonus.

#include "shell/Task.h"

#include <string>

class BonusPopup : public Task {
public:
    BonusPopup(int red, int green, int blue, int life, double scale, int x, int y, std::string text);

    bool update() override;
    void draw() override;

    int x;
    int y;
    int red;
    int green;
    int blue;
    double scale;
    int life; // drawn life + 1 times
    std::string text;
};
