// The collision broad phase: its candidates hold every overlapping shape,
// ascending and once each, and are few for a small shape.

#include "world/HitGrid.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace {

// Compares the grid's candidates with a plain scan that tests every entered shape against the
// probe. Shapes go in under an index chosen by the caller, and a query returns the indices whose
// cells the probe reaches, in ascending order. The grid may offer shapes that do not overlap, but
// it may not miss one that does, so the random test asks for a superset and separately limits its
// size. The edge cases ask for exact lists.
HitShape circle(int cx, int cy, double radius)
{
    HitShape s;
    s.centerDx = cx;
    s.centerDy = cy;
    s.radius = radius;
    return s;
}

// Every entered index that overlaps `probe`, in order.
std::vector<int> overlapping(const std::vector<HitShape>& entered, const HitShape& probe)
{
    std::vector<int> out;
    for (size_t i = 0; i < entered.size(); ++i)
        if (shapesOverlap(entered[i], probe)) out.push_back(static_cast<int>(i));
    return out;
}

void expectCandidatesCover(const std::vector<int>& candidates, const std::vector<int>& overlaps)
{
    // The order is checked first because the other two checks rely on it: adjacent_find sees
    // repeats just when they are side by side, and binary_search needs sorted input.
    EXPECT_TRUE(std::is_sorted(candidates.begin(), candidates.end()));
    EXPECT_EQ(std::adjacent_find(candidates.begin(), candidates.end()), candidates.end()) << "an index twice";
    for (int i : overlaps)
        EXPECT_TRUE(std::binary_search(candidates.begin(), candidates.end(), i)) << "missed " << i;
}

TEST(HitGrid, CandidatesHoldEveryOverlapAndFewOthers)
{
    // A fixed seed makes a failing run repeatable. The distribution's algorithm is left to the
    // standard library, so the shapes may differ between platforms.
    std::mt19937 random(7);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    // Enemies over and around the field, some of them big, a few far away.
    std::vector<HitShape> entered;
    for (int i = 0; i < 400; ++i) {
        // One shape in fifty is large and spreads over many cells.
        const double r = i % 50 == 0 ? uniform(60, 200) : uniform(0.5, 24);
        entered.push_back(circle(static_cast<int>(uniform(-120, 500)), static_cast<int>(uniform(-120, 600)), r));
    }
    // Coordinates at the limits of int would overflow if cells or distances were worked out in
    // plain int arithmetic.
    entered.push_back(circle(INT_MAX, INT_MIN, 5));
    // The centre is far away, but the right edge reaches x = -0.5, so the grid must go by a
    // shape's extent and not by its centre.
    entered.push_back(circle(-100000, 300, 99999.5));
    HitGrid grid;
    for (size_t i = 0; i < entered.size(); ++i) grid.insert(static_cast<int>(i), entered[i]);

    size_t candidates = 0;
    size_t hits = 0;
    for (int q = 0; q < 3000; ++q) {
        const HitShape probe = circle(static_cast<int>(uniform(-150, 530)), static_cast<int>(uniform(-150, 630)),
            q % 100 == 0 ? uniform(30, 300) : uniform(0.5, 6.5));
        const std::vector<int> want = overlapping(entered, probe);
        const std::vector<int>& got = grid.query(probe);
        SCOPED_TRACE(::testing::Message() << "probe " << probe.centerDx << "," << probe.centerDy << " r "
                                          << probe.radius);
        expectCandidatesCover(got, want);
        // Large probes rightly meet many shapes, so they are left out of the average. Every
        // hundredth of the 3000 is large, which leaves the 2970 small ones used as the divisor
        // below.
        if (probe.radius < 7) candidates += got.size();
        hits += want.size();
    }
    // Without enough real overlaps the coverage check above could pass while testing nothing.
    EXPECT_GT(hits, 1000u) << "the probes should meet something";
    // With 402 shapes entered, a small probe may see at most about 40 on average; a grid that
    // returned everything would fail here.
    EXPECT_LT(candidates / 2970.0, entered.size() / 10.0) << "a small shape meets a few cells only";
}

TEST(HitGrid, EdgeCases)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    // A radius that is zero, negative or NaN takes a shape out of play on either side. In the
    // border case the centres are 3 apart with radii adding up to 4, so the shapes overlap
    // although their centres may fall in different cells.
    struct Case {
        const char* what;
        std::vector<HitShape> entered;
        HitShape probe;
        std::vector<int> want; // exactly the candidates
    } cases[] = {
        {"nothing entered", {}, circle(10, 10, 5), {}},
        {"a probe without radius finds nothing", {circle(10, 10, 5)}, circle(10, 10, 0), {}},
        {"nor does a negative or NaN one", {circle(10, 10, 5)}, circle(10, 10, nan), {}},
        {"shapes without radius are never candidates", {circle(10, 10, 0), circle(10, 10, -3), circle(10, 10, nan)},
            circle(10, 10, 50), {}},
        {"an infinite radius meets every probe", {circle(-5000, 9000, inf), circle(300, 300, 2)}, circle(10, 10, 1),
            {0}},
        {"touching across a cell border", {circle(31, 100, 2)}, circle(34, 100, 2), {0}},
        {"far off the field, both at the same place", {circle(INT_MIN, INT_MAX, 3)}, circle(INT_MIN, INT_MAX, 3),
            {0}},
        {"order of entry does not matter", {circle(9, 9, 4), circle(10, 10, 4), circle(11, 11, 4)},
            circle(10, 10, 1), {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HitGrid grid;
        // Entered in reverse; the query still answers in ascending order.
        for (size_t i = c.entered.size(); i-- > 0;) grid.insert(static_cast<int>(i), c.entered[i]);
        EXPECT_EQ(grid.query(c.probe), c.want);
    }
}

TEST(HitGrid, ClearForgetsAndSpansOfManyCellsCountOnce)
{
    HitGrid grid;
    grid.insert(3, circle(100, 100, 40)); // over nine cells
    grid.insert(1, circle(100, 100, 2));
    // The probe covers many cells that hold index 3, which must still be reported once, and index
    // 1 comes first although it was entered later.
    EXPECT_EQ(grid.query(circle(100, 100, 80)), (std::vector<int>{1, 3}));
    grid.clear();
    EXPECT_TRUE(grid.query(circle(100, 100, 80)).empty());
    // After a clear the same grid is used again; nothing remembered from earlier queries may hide
    // the new entry or bring back an old one.
    grid.insert(0, circle(5, 5, 2));
    EXPECT_EQ(grid.query(circle(5, 5, 2)), std::vector<int>{0});
}

} // namespace
