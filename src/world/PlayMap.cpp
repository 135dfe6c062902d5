#include "world/PlayMap.h"

#include "world/Actor.h"

#include <algorithm>

PlayMap::PlayMap()
    : flags(static_cast<size_t>(width) * height, 0), heights(static_cast<size_t>(width) * height, 0)
{
}

size_t PlayMap::index(int column, int row) const
{
    column = std::clamp(column, 0, width - 1);
    row = std::clamp(row, 0, height - 1);
    return static_cast<size_t>(row) * width + column;
}

namespace {
// A field coordinate as a cell column or row: truncated, and clamped into
// [0, size - 1] before any conversion, so huge values land on the last cell.
int clampedCell(double v, int size)
{
    if (!(v >= 1.0)) return 0; // negatives, NaN and [0, 1)
    if (v >= size - 1) return size - 1;
    return static_cast<int>(v);
}
} // namespace

size_t PlayMap::cellOf(double x, double y) const
{
    return static_cast<size_t>(clampedCell(y, height)) * width + clampedCell(x, width);
}

namespace {
// The part of [start, start + length) that lies in [0, limit), in wide
// arithmetic so huge script values cannot overflow.
bool span(int start, int length, int limit, int& from, int& to)
{
    const int64_t a = std::max<int64_t>(start, 0);
    const int64_t b = std::min<int64_t>(static_cast<int64_t>(start) + length, limit);
    from = static_cast<int>(a);
    to = static_cast<int>(b);
    return a < b;
}
} // namespace

void PlayMap::addObstacle(int x, int y, int w, int h, int value)
{
    int x0, x1, y0, y1;
    if (!span(x, w, width, x0, x1) || !span(y, h, height, y0, y1)) return;
    const uint8_t bits = static_cast<uint8_t>(value & 0xFF);
    for (int row = y0; row < y1; ++row)
        for (int column = x0; column < x1; ++column) flags[static_cast<size_t>(row) * width + column] |= bits;
}

void PlayMap::raiseTerrain(int x, int y, int w, int h, int value)
{
    int x0, x1, y0, y1;
    if (!span(x, w, width, x0, x1) || !span(y, h, height, y0, y1)) return;
    const int8_t level = static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF));
    for (int row = y0; row < y1; ++row)
        for (int column = x0; column < x1; ++column) {
            int8_t& cell = heights[static_cast<size_t>(row) * width + column];
            cell = std::max(cell, level);
        }
}

double PlayMap::altitudeAt(double x, double y) const
{
    return heights[cellOf(x, y)] * 0.1;
}

bool PlayMap::blockedByWalls(Actor& actor, int mask) const
{
    if (actor.z > 0) return false;
    // Both cells are read with the coordinates from before either test.
    const double x = actor.x, y = actor.y;
    bool blocked = false;
    if (flags[cellOf(x, actor.prevY)] & mask) {
        actor.x = actor.prevX;
        blocked = true;
    }
    if (flags[cellOf(actor.prevX, y)] & mask) {
        actor.y = actor.prevY;
        blocked = true;
    }
    return blocked;
}

bool PlayMap::blockedByTerrain(Actor& actor) const
{
    const double x = actor.x, y = actor.y;
    bool blocked = false;
    if (heights[cellOf(x, actor.prevY)] * 0.1 > actor.z) {
        actor.x = actor.prevX;
        blocked = true;
    }
    if (heights[cellOf(actor.prevX, y)] * 0.1 > actor.z) {
        actor.y = actor.prevY;
        blocked = true;
    }
    return blocked;
}
