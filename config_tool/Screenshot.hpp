#pragma once

#include "Result.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

class Fl_Window;

namespace qtrcfg {

// An 8-bit RGB picture, rows top to bottom.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

Result writePng(const std::filesystem::path& path, const RgbImage& image);

// What the window shows now, read back from the display.
RgbImage captureWindow(Fl_Window& window);

// A rectangle of the whole screen, with any windows over it (tooltips).
RgbImage captureScreen(int x, int y, int w, int h);

} // namespace qtrcfg
