#pragma once
// The one pixel helper of the drawing tests: the kit started headless, solid
// stand-in images, and the render target read back.

#include "platform/Kit.h"
#include "platform/KitTesting.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

struct PixelRgb {
    uint8_t r, g, b;
    bool operator==(const PixelRgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const PixelRgb& c)
{
    return os << '(' << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ')';
}

class Pixels {
public:
    Pixels()
    {
        PlatformSetHeadless(true);
        started = PlatformInit() == 0;
        clear();
    }
    ~Pixels() { PlatformEnd(); }
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    void clear()
    {
        SetBlend(1, 255);
        SetBrightness(255, 255, 255);
        FillRect(0, 0, 640, 480, ColorOf(0, 0, 0));
    }
    // An opaque w x h image of one colour; with `alpha` false the file has
    // no alpha channel (black then counts as transparent in grid loads).
    int solid(int w, int h, PixelRgb c, bool alpha = true)
    {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = c.r;
            px[i + 1] = c.g;
            px[i + 2] = c.b;
            px[i + 3] = 255;
        }
        const std::string path = dir.file("solid" + std::to_string(counter++) + ".png");
        EXPECT_TRUE(WriteTestImage(path.c_str(), w, h, px.data(), "png", alpha));
        return ImageLoad(path.c_str());
    }
    PixelRgb at(int x, int y)
    {
        PixelRgb c{};
        EXPECT_TRUE(ReadTargetPixel(x, y, &c.r, &c.g, &c.b));
        return c;
    }

    bool started = false;
    TempDir dir;
    int counter = 0;
};
