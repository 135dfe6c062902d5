/*
 * Recognises PNG, JPEG and BMP data by its leading bytes and checks that the declared sides lie
 * within 1 to kMaxImageSide, without decoding pixels. checkImageBytes picks one format walker by
 * signature, and a walker's refusal is final: no other format is tried. readImageFile works
 * separately and loads a regular file of limited size into memory, in a form checkImageBytes can
 * take.
 */
#include "platform/ImageBytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

uint32_t bigEndian32(const uint8_t* p)
{
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

int32_t littleEndian32(const uint8_t* p)
{
    // The bytes are joined as unsigned, so shifting a high top byte does not overflow; the cast
    // then restores the sign a BMP height may carry.
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

// Takes 64 bits so that a PNG side above the int range stays a large positive number and is
// refused.
bool sideOk(int64_t side)
{
    return side >= 1 && side <= kMaxImageSide;
}

bool pngOk(const uint8_t* data, size_t size)
{
    size_t at = 8; // past the signature
    bool first = true;
    // size - at cannot wrap: the caller has matched 8 bytes, and the length check keeps each step
    // inside the data. The 12 bytes are length, type and checksum.
    while (size - at >= 12) {
        const uint32_t length = bigEndian32(data + at);
        if (length > size - at - 12) return false; // the chunk runs past the end
        const uint8_t* type = data + at + 4;
        if (first) {
            // The header chunk must come first, and its 8 bytes cover the width and height read
            // next.
            if (std::memcmp(type, "IHDR", 4) != 0 || length < 8) return false;
            if (!sideOk(bigEndian32(data + at + 8)) || !sideOk(bigEndian32(data + at + 12))) return false;
            first = false;
        }
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        at += 12 + static_cast<size_t>(length);
    }
    return false; // no end chunk
}

bool jpegOk(const uint8_t* data, size_t size)
{
    size_t at = 2; // past the start-of-image marker
    while (at + 4 <= size) {
        if (data[at] != 0xFF) return false;
        const uint8_t marker = data[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if ((marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) { // markers without a length
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker, so a value under 2 is invalid
        // and the next segment starts at 2 + length.
        const size_t length = size_t{data[at + 2]} << 8 | data[at + 3];
        if (length < 2 || at + 2 + length > size) return false;
        // C4, C8 and CC lie in the frame range but are not frame headers, so their segments are
        // skipped.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Seven bytes cover length, precision, height and width, up to data[at + 8].
            if (length < 7) return false;
            const int height = data[at + 5] << 8 | data[at + 6];
            const int width = data[at + 7] << 8 | data[at + 8];
            return sideOk(width) && sideOk(height);
        }
        if (marker == 0xDA || marker == 0xD9) return false; // scan or end before any frame
        at += 2 + length;
    }
    return false;
}

bool bmpOk(const uint8_t* data, size_t size)
{
    // 26 bytes reach the end of the height field in both header forms.
    if (size < 26) return false;
    const uint32_t header = static_cast<uint32_t>(littleEndian32(data + 14));
    if (header == 12) { // the oldest header: 16-bit sides
        return sideOk(data[18] | data[19] << 8) && sideOk(data[20] | data[21] << 8);
    }
    const int64_t width = littleEndian32(data + 18);
    const int64_t height = littleEndian32(data + 22);
    // A negative height marks rows stored top to bottom; in 64 bits even -2147483648 can be
    // negated.
    return sideOk(width) && sideOk(height < 0 ? -height : height);
}

} // namespace

ImageType checkImageBytes(const uint8_t* data, size_t size)
{
    if (!data) return ImageType::None;
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::memcmp(data, png, 8) == 0) return pngOk(data, size) ? ImageType::Png : ImageType::None;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return jpegOk(data, size) ? ImageType::Jpeg : ImageType::None;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return bmpOk(data, size) ? ImageType::Bmp : ImageType::None;
    return ImageType::None;
}

bool readImageFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    // Without O_NONBLOCK, opening a named pipe that has no writer would hang here, before fstat
    // can reject it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return false;
    struct stat st {};
    // Checking the open descriptor rather than the path ensures that the file measured is the file
    // read.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              static_cast<uint64_t>(st.st_size) <= kMaxImageFileBytes;
    if (ok) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // If the file shrank after fstat, this cuts off the zero-filled tail that was never read.
        bytes.resize(got);
    }
    ::close(fd);
    return ok;
}
