// The image files the kit hands to its decoders: whole PNG, JPEG and BMP
// files of a sane size, nothing else.

#include "platform/ImageBytes.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Hands checkImageBytes good, damaged and foreign files and expects the picture's type or
// ImageType::None. The good files come from the fuzz corpus in the source tree, and some of the
// bad ones are copies of them with a few bytes changed or cut off.
std::vector<uint8_t> seed(const char* name)
{
    return readBytes(std::string(QTR_SOURCE_DIR) + "/tests/fuzz/corpus/gfx/" + name);
}

void putBigEndian(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    // The highest byte goes first, as PNG stores its numbers: 100000 becomes 00 01 86 A0.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

TEST(ImageBytes, WholeFilesOfTheThreeFormatsOnly)
{
    const std::vector<uint8_t> png = seed("tiny.png"), jpeg = seed("tiny.jpg"), bmp = seed("tiny.bmp");
    std::vector<uint8_t> cut = png;
    cut.resize(png.size() - 5); // the end chunk is gone
    std::vector<uint8_t> huge = png;
    // The width follows 8 bytes of signature, 4 of chunk length and 4 of chunk name, hence offset
    // 16.
    putBigEndian(huge, 16, 100000); // IHDR width
    std::vector<uint8_t> wide = bmp;
    // BMP keeps its width at offset 18, low byte first, so these bytes read 0x7FFFFFFF, the
    // largest signed 32-bit number.
    wide[18] = 0xFF, wide[19] = 0xFF, wide[20] = 0xFF, wide[21] = 0x7F;
    // Only the start and end markers, with no picture between them.
    std::vector<uint8_t> noFrame = {0xFF, 0xD8, 0xFF, 0xD9};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        ImageType type;
    } cases[] = {
        {"PNG", png, ImageType::Png},
        {"JPEG", jpeg, ImageType::Jpeg},
        {"BMP", bmp, ImageType::Bmp},
        {"a PNG cut inside a chunk (its reader looped forever)", seed("png-cut-inside-a-chunk.gfx"), ImageType::None},
        {"a PNG without its end chunk", cut, ImageType::None},
        {"a PNG 100000 pixels wide", huge, ImageType::None},
        {"a BMP two billion pixels wide", wide, ImageType::None},
        {"a JPEG without a frame", noFrame, ImageType::None},
        {"a GIF", seed("tiny.gif"), ImageType::None},
        {"nothing", {}, ImageType::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(checkImageBytes(c.bytes.data(), c.bytes.size()), c.type);
    }
}

} // namespace
