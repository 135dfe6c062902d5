/*
 * Stores obstacle flags and terrain heights per field pixel, with a small table of 16 x 16 blocks
 * summing them up. Writers change a cell and its block together; flagged() and higherThan() ask
 * the block first and read the cell only if the block could say yes. This holds only while a block
 * never claims less than its cells, so new code that writes cells must update blocks too. The two
 * blocked tests use these queries to undo an actor's move axis by axis.
 */
#include "world/PlayMap.h"

#include "world/Actor.h"

#include <algorithm>

PlayMap::PlayMap()
    : flags(static_cast<size_t>(width) * height, 0), heights(static_cast<size_t>(width) * height, 0),
      blockFlags(static_cast<size_t>(kBlockColumns) * kBlockRows, 0),
      blockHeights(static_cast<size_t>(kBlockColumns) * kBlockRows, 0)
{
}

size_t PlayMap::index(int column, int row) const
{
    column = std::clamp(column, 0, width - 1);
    row = std::clamp(row, 0, height - 1);
    // Rows are stored one after another: column -5, row 500 clamps to (0, 479), cell 479 * 384 =
    // 183936.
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
    // Start -10 with length 30 gives [0, 20). A start past the limit, or a length of zero or less,
    // gives an empty range and false, and from and to are then not to be used.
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
    // Only the low byte counts: -1 sets all eight bits, 256 sets none.
    const uint8_t bits = static_cast<uint8_t>(value & 0xFF);
    for (int row = y0; row < y1; ++row)
        for (int column = x0; column < x1; ++column) {
            const size_t cell = static_cast<size_t>(row) * width + column;
            flags[cell] |= bits;
            // Flags are only ever added, so the block's union stays exact.
            blockFlags[blockOf(cell)] |= bits;
        }
}

void PlayMap::raiseTerrain(int x, int y, int w, int h, int value)
{
    int x0, x1, y0, y1;
    if (!span(x, w, width, x0, x1) || !span(y, h, height, y0, y1)) return;
    // The low byte is read as signed: 20 means altitude 2.0, while 200 becomes -56 and raises
    // nothing that is already at 0.
    const int8_t level = static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF));
    for (int row = y0; row < y1; ++row)
        for (int column = x0; column < x1; ++column) {
            const size_t cell = static_cast<size_t>(row) * width + column;
            heights[cell] = std::max(heights[cell], level);
            int8_t& block = blockHeights[blockOf(cell)];
            block = std::max(block, level);
        }
}

void PlayMap::setHeightAt(int column, int row, int8_t value)
{
    const size_t cell = index(column, row);
    heights[cell] = value;
    int8_t& block = blockHeights[blockOf(cell)];
    // Lowering a cell leaves the block's maximum as it was. That costs an extra cell read but no
    // wrong answer: after 50 is lowered to 10, z = 2.0 passes the block test at 5.0 and fails the
    // cell test at 1.0.
    block = std::max(block, value);
}

bool PlayMap::flagged(double x, double y, int mask) const
{
    const size_t cell = cellOf(x, y);
    // One shared bit is enough. A block can match through another cell's flag, so the cell itself
    // has the last word.
    return (blockFlags[blockOf(cell)] & mask) && (flags[cell] & mask);
}

// No cell is higher than its block's highest.
bool PlayMap::higherThan(double x, double y, double z) const
{
    const size_t cell = cellOf(x, y);
    // The comparison is strict: an actor at z 1.0 may stand on height 10, one at 0.9 is blocked.
    return blockHeights[blockOf(cell)] * 0.1 > z && heights[cell] * 0.1 > z;
}

double PlayMap::altitudeAt(double x, double y) const
{
    return heights[cellOf(x, y)] * 0.1;
}

bool PlayMap::blockedByWalls(Actor& actor, int mask) const
{
    // An actor above the ground passes over walls whatever their flags.
    if (actor.z > 0) return false;
    // Both cells are read with the coordinates from before either test.
    const double x = actor.x, y = actor.y;
    bool blocked = false;
    // The new x is tested with the old y, and below the other way round. Moving from (10, 10) to
    // (12, 12) with only cell (12, 10) flagged puts x back to 10 but keeps y at 12.
    if (flagged(x, actor.prevY, mask)) {
        actor.x = actor.prevX;
        blocked = true;
    }
    if (flagged(actor.prevX, y, mask)) {
        actor.y = actor.prevY;
        blocked = true;
    }
    return blocked;
}

// Works like blockedByWalls() but without its early exit for z above 0, because the cell's height
// is compared with z itself and high ground can still stop a raised actor.
bool PlayMap::blockedByTerrain(Actor& actor) const
{
    const double x = actor.x, y = actor.y;
    bool blocked = false;
    if (higherThan(x, actor.prevY, actor.z)) {
        actor.x = actor.prevX;
        blocked = true;
    }
    if (higherThan(actor.prevX, y, actor.z)) {
        actor.y = actor.prevY;
        blocked = true;
    }
    return blocked;
}
