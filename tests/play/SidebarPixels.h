/*
 * Ties the platform's lifetime to one object: constructing it starts the platform and blacks out
 * the 640 by 480 target, destroying it ends the platform. In between, a test draws images made by
 * solid() and compares what at() reads back with the colours it expects. Calling clear() between
 * drawings restores the starting state.
 */
#pragma once
// The kit started headless for the display's drawing tests, with solid
// stand-in images and the render target read back.

#include "platform/Kit.h"
#include "platform/KitTesting.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

struct SidebarRgb {
    uint8_t r, g, b;
    bool operator==(const SidebarRgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const SidebarRgb& c)
{
    // A uint8_t would stream as a character, 65 as "A", hence the casts.
    return os << '(' << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ')';
}

class SidebarPixels {
public:
    SidebarPixels()
    {
        PlatformSetHeadless(true);
        started = PlatformInit() == 0;
        clear();
    }
    // The body runs before the members are destroyed, so the platform ends while dir still exists.
    ~SidebarPixels() { PlatformEnd(); }
    // A copy would end the platform a second time.
    SidebarPixels(const SidebarPixels&) = delete;
    SidebarPixels& operator=(const SidebarPixels&) = delete;

    void clear()
    {
        // Blend and brightness are reset first so that settings left by earlier drawing do not
        // tint the fill.
        SetBlend(1, 255);
        SetBrightness(255, 255, 255);
        FillRect(0, 0, 640, 480, ColorOf(0, 0, 0));
    }
    // An opaque w x h image of one colour.
    int solid(int w, int h, SidebarRgb c)
    {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r;
            px[i + 1] = c.g;
            px[i + 2] = c.b;
            px[i + 3] = 255;
        }
        // The counter gives each image its own file, solid0.png, then solid1.png, so none
        // overwrites an earlier one.
        const std::string path = dir.file("solid" + std::to_string(counter++) + ".png");
        EXPECT_TRUE(WriteTestImage(path.c_str(), w, h, px.data(), "png", true));
        return ImageLoad(path.c_str());
    }
    SidebarRgb at(int x, int y)
    {
        // A failed read fails the test and, if nothing was written, returns black.
        SidebarRgb c{};
        EXPECT_TRUE(ReadTargetPixel(x, y, &c.r, &c.g, &c.b));
        return c;
    }

    bool started = false;
    TempDir dir;
    int counter = 0;
};
