/*
 * Before each test a headless kit is started and its draw state set to known values; afterwards
 * the kit is shut down and the scratch folder removed. Tests build RGBA bytes in memory, write
 * them out as an image file, load and draw that through the kit, then read pixels back from the
 * draw target to compare. The byte-vector helpers need no running kit, while drawing and reading
 * back do.
 */
#pragma once
// A headless kit with a private scratch folder, for the platform tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Kit.h"
#include "platform/KitTesting.h"

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

class KitFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep the folders of tests running in parallel
        // apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("qtr_platform_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::create_directories(dir_);
        PlatformSetHeadless(true);
        // If this fails, GoogleTest skips the test body but still runs TearDown.
        ASSERT_EQ(PlatformInit(), 0);
        SetBlend(1, 255);
        SetBrightness(255, 255, 255);
        SetFilterMode(0);
    }

    void TearDown() override
    {
        PlatformEnd();
        // With an error code, a failed removal does not throw out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // A w x h picture filled with one colour.
    static std::vector<uint8_t> solid(int w, int h, Rgb c, int a = 255)
    {
        std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<uint8_t>(c.r);
            px[i + 1] = static_cast<uint8_t>(c.g);
            px[i + 2] = static_cast<uint8_t>(c.b);
            px[i + 3] = static_cast<uint8_t>(a);
        }
        return px;
    }

    static void setPixel(std::vector<uint8_t>& px, int w, int x, int y, Rgb c, int a = 255)
    {
        // Rows are packed without padding: in a picture 4 wide, (1, 1) starts at byte (1 * 4 + 1)
        // * 4 = 20.
        const size_t i = static_cast<size_t>((y * w + x) * 4);
        px[i] = static_cast<uint8_t>(c.r);
        px[i + 1] = static_cast<uint8_t>(c.g);
        px[i + 2] = static_cast<uint8_t>(c.b);
        px[i + 3] = static_cast<uint8_t>(a);
    }

    std::string writeImage(const std::string& name, int w, int h, const std::vector<uint8_t>& px,
        const char* format = "png", bool alpha = false)
    {
        const std::string p = path(name);
        EXPECT_TRUE(WriteTestImage(p.c_str(), w, h, px.data(), format, alpha)) << p;
        return p;
    }

    static Rgb pixel(int x, int y)
    {
        uint8_t r = 0, g = 0, b = 0;
        EXPECT_TRUE(ReadTargetPixel(x, y, &r, &g, &b)) << x << "," << y;
        return Rgb{r, g, b};
    }

    static void clear(Rgb c)
    {
        // The fill runs in mode 0, then the state from SetUp returns, so a test that wants another
        // blend mode must set it after clearing.
        SetBlend(0, 255);
        FillRect(0, 0, 640, 480, ColorOf(c.r, c.g, c.b));
        SetBlend(1, 255);
    }

    std::filesystem::path dir_;
};
