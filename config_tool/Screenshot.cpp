/*
 * Reads pixels back from a window or from the X root window into a packed RGB buffer, and encodes
 * such a buffer as a PNG file through libpng. Both capture functions fill RgbImage with three
 * bytes per pixel and no row padding, the layout writePng checks for and relies on when it steps
 * from row to row.
 */
#include "Screenshot.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <png.h>

namespace qtrcfg {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};

int maskShift(unsigned long mask)
{
    // Counts the zero bits below the mask's lowest set bit, 5 for 0x07E0. The test for a zero mask
    // keeps the loop from running forever.
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

std::uint8_t channel(unsigned long pixel, unsigned long mask)
{
    if (!mask)
        return 0;
    const unsigned long bits = mask >> maskShift(mask);
    const unsigned long value = (pixel & mask) >> maskShift(mask);
    // Stretches a channel of any width to 0..255. With the 6-bit mask 0x07E0, bits is 63, so a
    // value of 63 gives 255 and 32 gives 129.
    return static_cast<std::uint8_t>(value * 255 / bits);
}

} // namespace

Result writePng(const std::filesystem::path& path, const RgbImage& image)
{
    // Also turns away the empty image captureScreen returns on failure, before fopen would
    // truncate an existing file.
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 3)
        return Result::failure(path.string() + ": no picture to write");
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return Result::failure(path.string() + ": " + std::strerror(errno));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return Result::failure(path.string() + ": out of memory");
    }
    // libpng reports an error in the calls below by jumping back here. The file is opened before
    // this point, so its owner still closes it on the way out.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return Result::failure(path.string() + ": PNG encoding failed");
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
        static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGB,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < image.height; ++row)
        png_write_row(png, image.pixels.data() + static_cast<std::size_t>(row) * image.width * 3);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // FileCloser drops the result of fclose, so buffered data that cannot be written, on a full
    // disk for example, has to show up here.
    if (std::fflush(file.get()) != 0)
        return Result::failure(path.string() + ": " + std::strerror(errno));
    return Result::success();
}

RgbImage captureWindow(Fl_Window& window)
{
    RgbImage image;
    // fl_read_image reads from the current drawing target, so the window has to be made current
    // first.
    window.make_current();
    image.width = window.w();
    image.height = window.h();
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    fl_read_image(image.pixels.data(), 0, 0, image.width, image.height);
    return image;
}

RgbImage captureScreen(int x, int y, int w, int h)
{
    RgbImage image;
    fl_open_display();
    XImage* shot = XGetImage(fl_display, RootWindow(fl_display, fl_screen), x, y,
        static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    // The image returned here still has zero width and height, which is how a caller can tell that
    // the capture failed.
    if (!shot)
        return image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<std::size_t>(w) * h * 3);
    std::size_t at = 0;
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const unsigned long pixel = XGetPixel(shot, col, row);
            // The masks come from the captured image, so the channel order and depth follow the
            // display's own pixel format.
            image.pixels[at++] = channel(pixel, shot->red_mask);
            image.pixels[at++] = channel(pixel, shot->green_mask);
            image.pixels[at++] = channel(pixel, shot->blue_mask);
        }
    }
    XDestroyImage(shot);
    return image;
}

} // namespace qtrcfg
