#pragma once
// A uniform grid over the field for the collision broad phase. World
// shapes are entered under an index; a query gives every entered index
// whose shape might overlap the asked one, each once and in ascending
// order, so a caller that tests the candidates with shapesOverlap in that
// order finds the same hits in the same order as a test of every pair.
// A shape that can overlap nothing (radius zero, negative or NaN) is never
// a candidate and finds none. Shapes off the field share the border cells;
// shapes spanning much of the grid are candidates of every query.

#include "world/HitShape.h"

#include <cstdint>
#include <vector>

class HitGrid {
public:
    HitGrid();

    void clear();
    void insert(int index, const HitShape& worldShape);
    // The candidates for `worldShape`; valid until the next call.
    const std::vector<int>& query(const HitShape& worldShape);

    static constexpr int kCellSize = 32;
    // The cells cover the field and a margin of two cells on every side.
    static constexpr int kOrigin = -2 * kCellSize;
    static constexpr int kColumns = 16;
    static constexpr int kRows = 19;

private:
    struct Span {
        int x0, y0, x1, y1;
    };
    static bool spanOf(const HitShape& shape, Span& out);

    std::vector<std::vector<int>> cells;
    std::vector<int> everywhere;
    std::vector<uint32_t> seen; // per index: the query that took it last
    uint32_t stamp = 0;
    std::vector<int> found;
};
