#pragma once
// Animation cells of an actor that faces 1, 4 or 8 directions: row r of the
// sheet is direction r, column c is animation frame c.

struct WalkPattern {
    int sheet = -1;
    int cells[32] = {};
    int directionCount = 0;
};

void loadWalkPattern(const char* path, WalkPattern& pattern, int directionCount, int cellW, int cellH);
void freeWalkPattern(WalkPattern& pattern);
