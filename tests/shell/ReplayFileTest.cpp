// The replay file: what it keeps, and what it refuses.

#include "shell/ReplayFile.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <zlib.h>

namespace {

// Most fields get a value that stands out, so one that is lost on the way shows up after decoding.
// characters[0] is left alone to check that its default of -1 survives as well.
Replay sampleReplay()
{
    Replay r;
    r.buildId = "abc123";
    r.mode = 1;
    r.expert = 1;
    r.startingPlayer = 1;
    r.joined = 3;
    r.characters[1] = 4;
    r.practice = 1;
    // The last valid index for the two stages listed below; 2 would be refused.
    r.firstStage = 1;
    r.stages = {"s/stx1.lua", "s/stx2.lua"};
    r.randomState = "5489 1 2 3";
    r.faderState = 2;
    r.faderLevel = 100.0;
    r.faderStep = 2.5;
    r.counters[0].held[4] = 3;
    r.counters[1].idle[6] = 120;
    for (int f = 0; f < 130; ++f) {
        // The mask keeps seven bits, so the values start again at 0 from frame 128. The other
        // player's bytes run at a different pace, which would reveal the two streams being
        // swapped.
        r.frames[0].push_back(static_cast<uint8_t>(f & 0x7f));
        r.frames[1].push_back(static_cast<uint8_t>((f * 7) & 0x7f));
    }
    // The first value fills all 64 bits, so one cut to 32 bits would not compare equal.
    r.hashes = {{60, 0x1122334455667788ull}, {120, 42}};
    r.finalScore = 98765;
    return r;
}

// The encoder lets unordered hashes and impossible header values through, and the refusal test
// relies on that to produce files which only the decoder turns down.
std::vector<uint8_t> encoded(const Replay& r)
{
    std::string error;
    std::vector<uint8_t> bytes = encodeReplay(r, error);
    EXPECT_FALSE(bytes.empty()) << error;
    return bytes;
}

void putU32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    // Writes the low byte first, so 200 becomes c8 00 00 00.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A file around a body of our own making, compressed as the writer does.
std::vector<uint8_t> fileAround(const std::vector<uint8_t>& body, uint32_t version = kReplayFormatVersion)
{
    // compressBound gives the worst case. compress2 then sets size to the bytes really used, and
    // that smaller number must size the file and go into its header.
    uLongf size = compressBound(body.size());
    std::vector<uint8_t> packed(size);
    compress2(packed.data(), &size, body.data(), body.size(), 9);
    const uint8_t magic[8] = {'Q', 'T', 'R', 'R', 'P', 'Y', 0x1a, 0x0a};
    // The 20 bytes are the 8 of the magic and three 4-byte numbers: version, body size and packed
    // size.
    std::vector<uint8_t> file(20 + size);
    std::copy(magic, magic + 8, file.begin());
    putU32(file, 8, version);
    putU32(file, 12, static_cast<uint32_t>(body.size()));
    putU32(file, 16, static_cast<uint32_t>(size));
    std::copy(packed.begin(), packed.begin() + size, file.begin() + 20);
    return file;
}

std::vector<uint8_t> bodyOf(const std::vector<uint8_t>& file)
{
    // 64 KiB is plenty for the sample, but uncompress fails if the body is larger, as it would be
    // for a game with 72000 frame bytes.
    uLongf size = 1 << 16;
    std::vector<uint8_t> body(size);
    EXPECT_EQ(uncompress(body.data(), &size, file.data() + 20, file.size() - 20), Z_OK);
    body.resize(size);
    return body;
}

// The body of the sample with `frameCount` declared in place of 130.
std::vector<uint8_t> bodyDeclaringFrames(uint32_t frameCount)
{
    std::vector<uint8_t> body = bodyOf(encoded(sampleReplay()));
    // The frame count sits right before the 2 x 130 frame bytes and the hash list.
    const size_t at = body.size() - 4 - 2 * 12 - 2 * 130 - 4;
    // Counted from the end: 24 bytes for two hashes of 12, 4 for their count, 260 frame bytes and
    // 4 for the frame count, 292 in total. Finding 130 here confirms the offset, which would be
    // wrong after any change to the layout behind it.
    EXPECT_EQ(body[at], 130);
    putU32(body, at, frameCount);
    return body;
}

} // namespace

TEST(ReplayFile, RoundTripKeepsEverything)
{
    const Replay r = sampleReplay();
    const std::vector<uint8_t> bytes = encoded(r);
    Replay back;
    std::string error;
    ASSERT_TRUE(decodeReplay(bytes.data(), bytes.size(), back, error)) << error;
    EXPECT_EQ(back.buildId, r.buildId);
    EXPECT_EQ(back.mode, 1);
    EXPECT_EQ(back.expert, 1);
    EXPECT_EQ(back.startingPlayer, 1);
    EXPECT_EQ(back.joined, 3);
    EXPECT_EQ(back.practice, 1);
    EXPECT_EQ(back.firstStage, 1);
    EXPECT_EQ(back.characters[0], -1);
    EXPECT_EQ(back.characters[1], 4);
    EXPECT_EQ(back.stages, r.stages);
    EXPECT_EQ(back.randomState, r.randomState);
    EXPECT_EQ(back.faderState, 2);
    EXPECT_EQ(back.faderLevel, 100.0);
    EXPECT_EQ(back.faderStep, 2.5);
    EXPECT_EQ(back.counters[0].held[4], 3);
    EXPECT_EQ(back.counters[1].idle[6], 120);
    EXPECT_EQ(back.frames[0], r.frames[0]);
    EXPECT_EQ(back.frames[1], r.frames[1]);
    ASSERT_EQ(back.hashes.size(), 2u);
    EXPECT_EQ(back.hashes[0].frame, 60u);
    EXPECT_EQ(back.hashes[0].value, 0x1122334455667788ull);
    EXPECT_EQ(back.finalScore, 98765);
    // A file of the first format (no practice flag, no first stage) still
    // reads, as a game from the first stage.
    std::vector<uint8_t> body = bodyOf(bytes);
    // A 4-byte length, the six characters of "abc123" and five more bytes make 15, so bytes 15 and
    // 16 are the two taken out.
    const size_t flags = 4 + r.buildId.size() + 5; // after the build id and five bytes
    body.erase(body.begin() + static_cast<long>(flags), body.begin() + static_cast<long>(flags) + 2);
    const std::vector<uint8_t> first = fileAround(body, 1);
    Replay old;
    ASSERT_TRUE(decodeReplay(first.data(), first.size(), old, error)) << error;
    EXPECT_EQ(old.practice, 0);
    EXPECT_EQ(old.firstStage, 0);
    EXPECT_EQ(old.frames[1], r.frames[1]);
    EXPECT_EQ(old.stages, r.stages);
    // Frames are compressed: a long idle game is small.
    Replay idle = r;
    idle.frames[0].assign(36000, 0);
    idle.frames[1].assign(36000, 0);
    // Without hashes, the size below measures little more than the 72000 idle frame bytes.
    idle.hashes.clear();
    EXPECT_LT(encoded(idle).size(), 2000u);
}

TEST(ReplayFile, DamagedAndHostileFilesAreRefusedWithAMessage)
{
    const std::vector<uint8_t> good = encoded(sampleReplay());
    auto with = [&](auto change) {
        std::vector<uint8_t> b = good;
        change(b);
        return b;
    };
    Replay unordered = sampleReplay();
    unordered.hashes = {{120, 1}, {60, 2}};
    Replay badHeader = sampleReplay();
    badHeader.joined = 0;
    Replay stagePastList = sampleReplay();
    stagePastList.firstStage = 2;
    Replay hashPastEnd = sampleReplay();
    // The sample has 130 frames, so frame 131 does not exist.
    hashPastEnd.hashes = {{131, 1}};

    // A count of 200 frames needs 400 bytes where 288 are left, and 0xffffffff must be refused
    // without the doubled size wrapping around. A count of 129 fits, but leaves two frame bytes
    // over to be read as the start of the hash count, so the error surfaces in the hash list
    // instead.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    } cases[] = {
        {"empty", {}, "not a replay file"},
        {"another file", {'P', 'N', 'G', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "not a replay file"},
        {"later format", with([](auto& b) { b[8] = 9; }), "format version 9 is not supported"},
        {"truncated", std::vector<uint8_t>(good.begin(), good.end() - 5), "truncated"},
        {"only the prefix", std::vector<uint8_t>(good.begin(), good.begin() + 20), "truncated"},
        {"garbage after the end", with([](auto& b) { b.insert(b.end(), 64, 0xee); }), "bytes after its end"},
        {"flipped compressed byte", with([](auto& b) { b[b.size() / 2] ^= 0x55; }), "damaged"},
        {"body size that lies", with([](auto& b) { putU32(b, 12, 100); }), "damaged"},
        {"oversized body", with([](auto& b) { putU32(b, 12, 0xffffffffu); }), "oversized"},
        {"huge frame count", fileAround(bodyDeclaringFrames(0xffffffffu)), "frame count"},
        {"frame count past the data", fileAround(bodyDeclaringFrames(200)), "frame count"},
        {"frame count short of the data", fileAround(bodyDeclaringFrames(129)), "hash list"},
        {"hashes out of order", encoded(unordered), "out of order"},
        {"hash after the last frame", encoded(hashPastEnd), "out of order"},
        {"nobody played", encoded(badHeader), "impossible values"},
        {"first stage past the list", encoded(stagePastList), "impossible values"},
        {"body of garbage", fileAround(std::vector<uint8_t>(300, 0xff)), "damaged"},
        {"empty body", fileAround({}), "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Replay out;
        std::string error;
        EXPECT_FALSE(decodeReplay(c.bytes.data(), c.bytes.size(), out, error));
        // Checking the message as well as the refusal makes sure that the file failed for the
        // intended reason and not at an earlier check.
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(ReplayFile, NameSaysDateTableAndScore)
{
    // With date and time in front, sorting by name sorts by age, and the replay list reads its
    // columns back from names of this form.
    EXPECT_EQ(replayFileName("20261215-120000", "normal2", 31400), "replays/20261215-120000-normal2-31400.rpy");
}
