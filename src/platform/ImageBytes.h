#pragma once
// What the kit accepts as an image file, checked before any decoder sees
// it: PNG, JPEG or BMP by content, whole (a PNG's chunks all inside the
// file, up to its end chunk) and at most kMaxImageSide pixels a side. The
// decoders take anything else as far as it goes: a PNG cut short inside an
// ancillary chunk sent the PNG reader round the same stale bytes forever,
// and a header may ask for a picture of many gigabytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class ImageType { None,
    Png,
    Jpeg,
    Bmp };

constexpr int kMaxImageSide = 16384;
constexpr size_t kMaxImageFileBytes = size_t{64} << 20;

ImageType checkImageBytes(const uint8_t* data, size_t size);

// The bytes of `path` when it is a regular file of at most
// kMaxImageFileBytes (never blocking on a FIFO); false otherwise.
bool readImageFile(const std::string& path, std::vector<uint8_t>& bytes);
