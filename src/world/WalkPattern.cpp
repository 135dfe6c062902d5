/*
 * Cuts a sheet into rows of four frames and frees them again. The clamped directionCount is stored
 * because freeWalkPattern uses it to know how many cells to delete.
 */
#include "world/WalkPattern.h"

#include "platform/Kit.h"

void loadWalkPattern(const char* path, WalkPattern& pattern, int directionCount, int cellW, int cellH)
{
    pattern.sheet = ImageLoad(path);
    for (int& cell : pattern.cells) cell = 0;
    // Eight rows of four frames is all the cell table holds.
    if (directionCount < 0) directionCount = 0;
    if (directionCount > 8) directionCount = 8;
    // Cell 6 is column 2 of row 1: with 32 by 48 cells it starts at (64, 48).
    for (int i = 0; i < 4 * directionCount; ++i)
        pattern.cells[i] = ImageDerive(cellW * (i % 4), cellH * (i / 4), cellW, cellH, pattern.sheet);
    pattern.directionCount = directionCount;
}

void freeWalkPattern(WalkPattern& pattern)
{
    for (int i = 0; i < 4 * pattern.directionCount && i < 32; ++i) ImageDelete(pattern.cells[i]);
    ImageDelete(pattern.sheet);
    pattern.sheet = -1;
    // With the count at zero, a second call deletes no cell twice.
    pattern.directionCount = 0;
}
