// The message format: what goes out comes back, and hostile bytes are
// refused with the right reason, never read past their end.

#include "net/NetMessage.h"

#include <gtest/gtest.h>

namespace {

// Takes ints so that a case can mix numbers and letters without a cast on each.
std::vector<uint8_t> bytesOf(std::initializer_list<int> list)
{
    std::vector<uint8_t> b;
    for (int v : list) b.push_back(static_cast<uint8_t>(v));
    return b;
}

// Checks nothing, so the tests can also build messages that the encoder has to refuse, such as one
// with no frames or one starting at frame 0.
NetMessage inputs(uint32_t ack, uint32_t first, std::vector<uint8_t> bits)
{
    NetMessage m;
    m.type = NetType::inputs;
    m.ack = ack;
    m.first = first;
    m.bits = std::move(bits);
    return m;
}

} // namespace

TEST(NetMessage, EveryTypeRoundTrips)
{
    // The type is not set, because a fresh NetMessage is already a hello.
    NetMessage hello;
    hello.buildId = "abc123def456";
    NetMessage settings;
    settings.type = NetType::settings;
    settings.settings = {.seed = 0xdeadbeef, .extra = 1, .expert = 0, .practice = 1, .skipDemo = 1, .players = 3,
        .stageKey = netStageKey("s/st11.lua")};
    // A choice carries the same payload as settings, so only the type changes.
    NetMessage choice = settings;
    choice.type = NetType::choice;
    NetMessage ready;
    ready.type = NetType::ready;
    NetMessage hash;
    hash.type = NetType::hash;
    hash.frame = 600;
    hash.value = 0x0123456789abcdefull;
    NetMessage bye;
    bye.type = NetType::bye;
    bye.reason = ByeReason::apart;
    bye.frame = 1200;
    // The fullest inputs message, to hold the size limit checked below to its worst case for this
    // type.
    const NetMessage full = inputs(7, 3, std::vector<uint8_t>(kNetMaxInputsPerMessage, 0x7f));
    for (const NetMessage& m : {hello, settings, choice, ready, inputs(0, 1, {0x11}), full, hash, bye}) {
        SCOPED_TRACE(static_cast<int>(m.type));
        const std::vector<uint8_t> bytes = encodeNetMessage(m);
        ASSERT_FALSE(bytes.empty());
        EXPECT_LE(bytes.size(), kNetMaxMessageBytes);
        NetMessage back;
        ASSERT_EQ(decodeNetMessage(bytes.data(), bytes.size(), back), NetParse::ok);
        // Every field is compared, also those the type does not carry: these must come back with
        // their defaults.
        EXPECT_EQ(back.type, m.type);
        EXPECT_EQ(back.buildId, m.type == NetType::hello ? m.buildId : "");
        EXPECT_EQ(back.settings, m.settings);
        EXPECT_EQ(back.ack, m.ack);
        EXPECT_EQ(back.first, m.first);
        EXPECT_EQ(back.bits, m.bits);
        EXPECT_EQ(back.frame, m.frame);
        EXPECT_EQ(back.value, m.value);
        EXPECT_EQ(back.reason, m.reason);
    }
}

// Most samples break one rule and keep the others, so the reason returned shows which check
// refused them. The order of checks matters as well: the oversized sample also has a wrong version
// byte, yet its length must be reported.
TEST(NetMessage, HostileBytesAreRefusedWithTheirReason)
{
    // Header: magic 0x51, version 1, type.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        NetParse expected;
    };
    std::vector<uint8_t> huge(kNetMaxMessageBytes + 1, 0x51);
    // An inputs message is the three header bytes, four for the acknowledgement, four for the
    // first frame, one for the count, then one byte per frame.
    std::vector<uint8_t> tooManyInputs = bytesOf({0x51, 1, 4, 0, 0, 0, 0, 1, 0, 0, 0, kNetMaxInputsPerMessage + 1});
    // The payload is made as long as the count claims, so the count itself is refused and not a
    // mismatch in length.
    tooManyInputs.resize(tooManyInputs.size() + kNetMaxInputsPerMessage + 1, 0);
    // The settings samples have 17 bytes: the header, four of seed, one of flags, one for the
    // players and eight for the stage key. The four known flags fill the low bits, so 0x10 is the
    // first unknown one. Buttons use the low seven bits, which makes 0x80 the first that does not
    // exist.
    const Case cases[] = {
        {"empty", {}, NetParse::tooShort},
        {"two bytes", bytesOf({0x51, 1}), NetParse::tooShort},
        {"larger than any message", huge, NetParse::tooLong},
        {"foreign magic", bytesOf({0x52, 1, 1, 1, 'a'}), NetParse::badMagic},
        {"another version", bytesOf({0x51, 2, 1, 1, 'a'}), NetParse::otherVersion},
        {"unknown type", bytesOf({0x51, 1, 9}), NetParse::badType},
        {"type zero", bytesOf({0x51, 1, 0}), NetParse::badType},
        {"hello longer than its bytes", bytesOf({0x51, 1, 1, 5, 'a', 'b'}), NetParse::badLength},
        {"hello with trailing bytes", bytesOf({0x51, 1, 1, 1, 'a', 'b'}), NetParse::badLength},
        {"hello without an id", bytesOf({0x51, 1, 1, 0}), NetParse::badValue},
        {"hello id with a space", bytesOf({0x51, 1, 1, 2, 'a', ' '}), NetParse::badValue},
        {"settings cut short", bytesOf({0x51, 1, 2, 1, 2, 3}), NetParse::badLength},
        {"settings with unknown flags", bytesOf({0x51, 1, 2, 0, 0, 0, 0, 0x10, 3, 0, 0, 0, 0, 0, 0, 0, 0}),
            NetParse::badValue},
        {"settings with no player", bytesOf({0x51, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
            NetParse::badValue},
        {"ready with a payload", bytesOf({0x51, 1, 3, 0}), NetParse::badLength},
        {"inputs count beyond the bytes", bytesOf({0x51, 1, 4, 0, 0, 0, 0, 1, 0, 0, 0, 3, 1, 2}), NetParse::badLength},
        {"inputs of no frame", bytesOf({0x51, 1, 4, 0, 0, 0, 0, 1, 0, 0, 0, 0}), NetParse::badValue},
        {"inputs from frame zero", bytesOf({0x51, 1, 4, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1}), NetParse::badValue},
        {"inputs at the end of the frame range", bytesOf({0x51, 1, 4, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 1}),
            NetParse::badValue},
        {"inputs with a button that does not exist", bytesOf({0x51, 1, 4, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0x80}),
            NetParse::badValue},
        {"inputs more than a message holds", tooManyInputs, NetParse::tooLong},
        {"hash cut short", bytesOf({0x51, 1, 5, 60, 0, 0, 0, 1, 2}), NetParse::badLength},
        {"hash of frame zero", bytesOf({0x51, 1, 5, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}), NetParse::badValue},
        {"bye with an unknown reason", bytesOf({0x51, 1, 6, 9, 0, 0, 0, 0}), NetParse::badValue},
        {"bye cut short", bytesOf({0x51, 1, 6, 0}), NetParse::badLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetMessage out;
        out.buildId = "untouched";
        // A copy exactly as long as the case, so a read past it is a fault the sanitizers see.
        std::vector<uint8_t> exact(c.bytes);
        // The empty case passes a null pointer with size 0, so the length has to be checked before
        // the first byte is read.
        EXPECT_EQ(decodeNetMessage(exact.empty() ? nullptr : exact.data(), exact.size(), out), c.expected)
            << netParseName(c.expected);
        EXPECT_EQ(out.buildId, "untouched") << "a refused message leaves the output alone";
    }
}

// The encoder reports a refusal by returning no bytes. It keeps the same limits as the decoder, so
// a side cannot send what its partner would reject: no id, no players, no frames, too many frames,
// or frame 0.
TEST(NetMessage, FieldsOutOfRangeAreNotEncoded)
{
    NetMessage noId;
    NetMessage longId;
    longId.buildId = std::string(kNetMaxBuildId + 1, 'a');
    NetMessage noPlayers;
    noPlayers.type = NetType::settings;
    noPlayers.settings.players = 0;
    for (const NetMessage& m : {noId, longId, noPlayers, inputs(0, 1, {}),
             inputs(0, 1, std::vector<uint8_t>(kNetMaxInputsPerMessage + 1, 0)), inputs(0, 0, {1})})
        EXPECT_TRUE(encodeNetMessage(m).empty()) << static_cast<int>(m.type);
}
