/*
 * Turns drawn text boxes into readable fault lines. It first thins the list to boxes that have an
 * area and do not shadow one already kept, then tests each survivor against the panel and against
 * the survivors after it.
 */
#include "support/TextLayout.h"

#include <cstdlib>

namespace {

std::string describe(const TextBox& b)
{
    return "\"" + b.text + "\" at (" + std::to_string(b.x) + ", " + std::to_string(b.y) + ") " + std::to_string(b.w) +
           "x" + std::to_string(b.h);
}

bool shadowOf(const TextBox& a, const TextBox& b)
{
    return a.text == b.text && std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1;
}

bool overlap(const TextBox& a, const TextBox& b)
{
    // Strict comparisons let boxes touch: one at x 0 with width 10 and one at x 10 do not overlap.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

} // namespace

std::vector<std::string> textLayoutFaults(const std::vector<TextBox>& all, const Panel& panel)
{
    std::vector<TextBox> boxes;
    for (const TextBox& b : all) {
        if (b.w <= 0 || b.h <= 0) continue;
        bool twin = false;
        for (const TextBox& kept : boxes) twin = twin || shadowOf(kept, b);
        if (!twin) boxes.push_back(b);
    }
    std::vector<std::string> faults;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const TextBox& a = boxes[i];
        if (a.x < panel.left || a.y < panel.top || a.x + a.w > panel.right || a.y + a.h > panel.bottom)
            faults.push_back(describe(a) + " leaves its panel");
        // Starting at i + 1 tests each pair once and never a box against itself.
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (overlap(a, boxes[j])) faults.push_back(describe(a) + " overlaps " + describe(boxes[j]));
    }
    return faults;
}
