#include "world/HitGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// More cells than this and a shape goes on the list every query reads.
constexpr int kMaxCellsPerShape = 24;

// The cell of a coordinate, clamped to the grid: clamping keeps the order
// of coordinates, so spans that meet still share a cell.
int cellOf(double v, int count)
{
    const double c = std::floor((v - HitGrid::kOrigin) / HitGrid::kCellSize);
    if (!(c > 0)) return 0;
    if (c >= count - 1) return count - 1;
    return static_cast<int>(c);
}

} // namespace

HitGrid::HitGrid() : cells(static_cast<size_t>(kColumns * kRows)) {}

void HitGrid::clear()
{
    for (auto& cell : cells) cell.clear();
    everywhere.clear();
}

// Two shapes can only overlap when their centres are at most the sum of
// the radii apart on each axis, that is when the squares of their radii
// about their centres meet. A pixel more on every side absorbs rounding.
bool HitGrid::spanOf(const HitShape& shape, Span& out)
{
    const double r = shape.radius;
    if (!(r > 0.0)) return false;
    const double cx = shape.centerDx;
    const double cy = shape.centerDy;
    out.x0 = cellOf(cx - r - 1.0, kColumns);
    out.x1 = cellOf(cx + r + 1.0, kColumns);
    out.y0 = cellOf(cy - r - 1.0, kRows);
    out.y1 = cellOf(cy + r + 1.0, kRows);
    return true;
}

void HitGrid::insert(int index, const HitShape& worldShape)
{
    Span s;
    if (index < 0 || !spanOf(worldShape, s)) return;
    if (static_cast<size_t>(index) >= seen.size()) seen.resize(static_cast<size_t>(index) + 1, stamp);
    if ((s.x1 - s.x0 + 1) * (s.y1 - s.y0 + 1) > kMaxCellsPerShape) {
        everywhere.push_back(index);
        return;
    }
    for (int y = s.y0; y <= s.y1; ++y)
        for (int x = s.x0; x <= s.x1; ++x) cells[static_cast<size_t>(y * kColumns + x)].push_back(index);
}

const std::vector<int>& HitGrid::query(const HitShape& worldShape)
{
    found.clear();
    Span s;
    if (!spanOf(worldShape, s)) return found;
    if (++stamp == 0) {
        // After four billion queries: start the marks afresh.
        std::fill(seen.begin(), seen.end(), 0u);
        stamp = 1;
    }
    auto take = [this](int index) {
        uint32_t& mark = seen[static_cast<size_t>(index)];
        if (mark == stamp) return;
        mark = stamp;
        found.push_back(index);
    };
    for (int y = s.y0; y <= s.y1; ++y)
        for (int x = s.x0; x <= s.x1; ++x)
            for (int index : cells[static_cast<size_t>(y * kColumns + x)]) take(index);
    for (int index : everywhere) take(index);
    std::sort(found.begin(), found.end());
    return found;
}
