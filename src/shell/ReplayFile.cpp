/*
 * Turns a Replay into the bytes of a replay file and back. encodeReplay writes the body field by
 * field through Writer, compresses it and puts the prefix in front; decodeReplay checks the
 * prefix, unpacks the body and reads the same fields in the same order through Reader. Fields
 * carry no tags, so the two functions must change together, and a new field needs a new format
 * version. Decoding fills a local Replay and hands it over after the last check, so a refused file
 * leaves the caller's object as it was.
 */
#include "shell/ReplayFile.h"

#include "shell/FileLocations.h"

#include <cstring>
#include <zlib.h>

// Layout (little-endian): "QTRRPY" 0x1a 0x0a, u32 format version, u32 body
// size before compression, u32 compressed size, then the zlib stream of the
// body. The version comes before anything else so a later format can be
// told apart from damage.

namespace {

constexpr uint8_t kMagic[8] = {'Q', 'T', 'R', 'R', 'P', 'Y', 0x1a, 0x0a};
// 20 bytes, with the fields at offsets 0, 8, 12 and 16, which decodeReplay uses as plain numbers.
constexpr size_t kPrefixSize = 8 + 4 + 4 + 4;
constexpr uint32_t kMaxString = 4096;
// The generator's text form: 624 words of up to ten digits and the index.
constexpr uint32_t kMaxRandomState = 8192;
constexpr uint32_t kMaxStages = 256;

class Writer {
public:
    std::vector<uint8_t> bytes;
    void u8(uint8_t v) { bytes.push_back(v); }
    void u32(uint32_t v)
    {
        // Shifting keeps the byte order the same on any machine: 0x01020304 goes out as 04 03 02
        // 01.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void u64(uint64_t v)
    {
        u32(static_cast<uint32_t>(v));
        u32(static_cast<uint32_t>(v >> 32));
    }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void f64(double v)
    {
        uint64_t bits;
        // Copies the bit pattern, so the value comes back exactly; reading it through a cast
        // pointer would break the aliasing rules.
        std::memcpy(&bits, &v, sizeof bits);
        u64(bits);
    }
    void str(const std::string& s)
    {
        u32(static_cast<uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    // Writes no length; the reader has to know it from elsewhere, as decodeReplay does from the
    // frame count.
    void raw(const std::vector<uint8_t>& v) { bytes.insert(bytes.end(), v.begin(), v.end()); }
};

// Every read checks what is left first; the first failure sticks.
class Reader {
public:
    Reader(const uint8_t* data, size_t size) : data(data), size(size) {}
    // Once false it stays false and later reads consume nothing, so a caller may read a run of
    // fields and test once at the end.
    bool ok = true;
    // pos moves only after need() has agreed, so it never passes size and the difference cannot
    // wrap.
    size_t left() const { return size - pos; }
    uint8_t u8()
    {
        if (!need(1)) return 0;
        return data[pos++];
    }
    uint32_t u32()
    {
        if (!need(4)) return 0;
        uint32_t v = 0;
        // The cast comes before the shift because a byte promotes to int, where 0x80 << 24 would
        // not fit.
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(data[pos++]) << (8 * i);
        return v;
    }
    uint64_t u64()
    {
        // Two statements, since the order of two calls within one expression is not fixed and the
        // low half must be read first.
        uint64_t lo = u32();
        uint64_t hi = u32();
        return lo | (hi << 32);
    }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    double f64()
    {
        uint64_t bits = u64();
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return v;
    }
    std::string str(uint32_t limit = kMaxString)
    {
        uint32_t n = u32();
        // A length over the limit skips need(), so ok has to be cleared here; the comma then
        // yields the empty string.
        if (n > limit || !need(n)) return ok = false, std::string();
        std::string s(reinterpret_cast<const char*>(data + pos), n);
        pos += n;
        return s;
    }
    bool bytes(std::vector<uint8_t>& out, uint32_t n)
    {
        if (!need(n)) return false;
        out.assign(data + pos, data + pos + n);
        pos += n;
        return true;
    }

private:
    // Compares n with what is left instead of adding it to pos, so a huge n cannot overflow the
    // sum.
    bool need(size_t n)
    {
        if (!ok || n > left()) ok = false;
        return ok;
    }
    const uint8_t* data;
    size_t size;
    size_t pos = 0;
};

// For the prefix, which is read without a Reader: the caller must already know that four bytes are
// there.
uint32_t readU32(const uint8_t* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

} // namespace

std::vector<uint8_t> encodeReplay(const Replay& r, std::string& error)
{
    Writer body;
    body.str(r.buildId);
    body.u8(r.mode);
    body.u8(r.expert);
    body.u8(r.skipDemo);
    body.u8(static_cast<uint8_t>(r.startingPlayer));
    body.u8(r.joined);
    body.u8(r.practice);
    body.u8(r.firstStage);
    body.i32(r.characters[0]);
    body.i32(r.characters[1]);
    body.i32(r.finalScore);
    body.u32(static_cast<uint32_t>(r.stages.size()));
    for (const std::string& s : r.stages) body.str(s);
    body.str(r.randomState);
    body.u8(r.faderState);
    body.f64(r.faderLevel);
    body.f64(r.faderStep);
    for (const ReplayCounters& c : r.counters)
        for (int b = 0; b < 7; ++b) {
            body.i32(c.held[b]);
            body.i32(c.idle[b]);
        }
    // One count serves both players, and frameCount() looks at frames[0] alone, so frames[1] must
    // have the same length.
    body.u32(r.frameCount());
    body.raw(r.frames[0]);
    body.raw(r.frames[1]);
    body.u32(static_cast<uint32_t>(r.hashes.size()));
    for (const ReplayHash& h : r.hashes) {
        body.u32(h.frame);
        body.u64(h.value);
    }

    // The worst-case size. compress2 takes it as the room available and replaces it with the size
    // used, so only that part of packed goes into the file.
    uLongf packedSize = compressBound(body.bytes.size());
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, body.bytes.data(), body.bytes.size(), Z_BEST_COMPRESSION) != Z_OK) {
        error = "cannot compress the replay";
        return {};
    }
    Writer file;
    file.bytes.assign(kMagic, kMagic + 8);
    file.u32(kReplayFormatVersion);
    file.u32(static_cast<uint32_t>(body.bytes.size()));
    file.u32(static_cast<uint32_t>(packedSize));
    file.bytes.insert(file.bytes.end(), packed.begin(), packed.begin() + packedSize);
    return file.bytes;
}

bool decodeReplay(const uint8_t* data, size_t size, Replay& out, std::string& error)
{
    // The size test must come first: memcmp and the readU32 calls below rely on the whole prefix
    // being present.
    if (size < kPrefixSize || std::memcmp(data, kMagic, 8) != 0) return error = "not a replay file", false;
    if (size > kReplayMaxFileBytes) return error = "the replay file is too large", false;
    const uint32_t version = readU32(data + 8);
    if (version != 1 && version != kReplayFormatVersion)
        return error = "replay format version " + std::to_string(version) + " is not supported (this game reads " +
                       std::to_string(kReplayFormatVersion) + ")",
               false;
    const uint32_t bodySize = readU32(data + 12);
    const uint32_t packedSize = readU32(data + 16);
    // Has to match exactly: a file of 1020 bytes must declare 1000. The first check keeps the
    // subtraction from wrapping.
    if (packedSize != size - kPrefixSize) return error = "the replay file is truncated or has bytes after its end", false;
    if (bodySize > kReplayMaxBodyBytes) return error = "the replay declares an oversized body", false;

    std::vector<uint8_t> body(bodySize);
    uLongf unpacked = bodySize;
    // unpacked goes in as the room available and comes back as the bytes produced. A stream with
    // more than bodySize bytes fails in uncompress; one with fewer is caught by the comparison.
    if (uncompress(body.data(), &unpacked, data + kPrefixSize, packedSize) != Z_OK || unpacked != bodySize)
        return error = "the replay's compressed data is damaged", false;

    Reader in(body.data(), body.size());
    Replay r;
    r.buildId = in.str();
    r.mode = in.u8();
    r.expert = in.u8();
    r.skipDemo = in.u8();
    r.startingPlayer = static_cast<int8_t>(in.u8());
    r.joined = in.u8();
    // Version 1 bodies lack these two bytes. Skipping them keeps the zero defaults and leaves the
    // next read at the right place.
    if (version >= 2) {
        r.practice = in.u8();
        r.firstStage = in.u8();
    }
    r.characters[0] = in.i32();
    r.characters[1] = in.i32();
    r.finalScore = in.i32();
    const uint32_t stageCount = in.u32();
    // ok is tested as well because a failed read returns 0, which would pass the limit.
    if (!in.ok || stageCount > kMaxStages) return error = "the replay's stage list is damaged", false;
    for (uint32_t i = 0; i < stageCount && in.ok; ++i) r.stages.push_back(in.str());
    // 624 words of ten digits with a separator each make 6864 characters, more than the default
    // limit of 4096.
    r.randomState = in.str(kMaxRandomState);
    r.faderState = in.u8();
    r.faderLevel = in.f64();
    r.faderStep = in.f64();
    for (ReplayCounters& c : r.counters)
        for (int b = 0; b < 7; ++b) {
            c.held[b] = in.i32();
            c.idle[b] = in.i32();
        }
    if (!in.ok) return error = "the replay's header is truncated", false;
    if (r.mode > 1 || r.faderState > 3 || r.startingPlayer < 0 || r.startingPlayer > 1 || r.joined == 0 || r.joined > 3 ||
        stageCount == 0 || r.practice > 1 || r.firstStage >= stageCount)
        return error = "the replay's header holds impossible values", false;
    for (const ReplayCounters& c : r.counters)
        for (int b = 0; b < 7; ++b)
            if (c.held[b] < 0 || c.idle[b] < 0) return error = "the replay's header holds impossible values", false;
    const uint32_t frames = in.u32();
    // Two bytes per frame, one for each player: 600 frames need 1200 bytes left. Once this holds,
    // the two reads below cannot fail.
    if (!in.ok || frames > kReplayMaxFrames || static_cast<uint64_t>(frames) * 2 > in.left())
        return error = "the replay's frame count does not match its data", false;
    in.bytes(r.frames[0], frames);
    in.bytes(r.frames[1], frames);
    const uint32_t hashCount = in.u32();
    // A hash takes 12 bytes, so 10 of them need exactly 120 left. The product is made in 64 bits
    // because a large count times 12 would wrap in 32.
    if (!in.ok || static_cast<uint64_t>(hashCount) * 12 != in.left())
        return error = "the replay's hash list does not match its data", false;
    // Starting at 0 refuses frame 0 as well, since frames count from 1; after that each frame must
    // be higher than the last, so duplicates are refused too.
    uint32_t previous = 0;
    for (uint32_t i = 0; i < hashCount; ++i) {
        ReplayHash h;
        h.frame = in.u32();
        h.value = in.u64();
        if (h.frame <= previous || h.frame > frames) return error = "the replay's hash list is out of order", false;
        previous = h.frame;
        r.hashes.push_back(h);
    }
    out = std::move(r);
    return true;
}

std::string replayFileName(const std::string& date, const std::string& table, int score)
{
    return savePath(kReplayFolder) + "/" + date + "-" + table + "-" + std::to_string(score) + kReplayExtension;
}
