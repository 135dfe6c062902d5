#pragma once
// The messages two peers exchange, in a small versioned format of our own.
// Every message starts with the magic byte, the format version and its type;
// the rest has one fixed layout per type (little-endian). The reader takes
// any bytes: a message that is short, long, of an unknown type or carries a
// value out of range is refused, never trusted in part.
//
// Nothing a peer sends names a file, a script or a path: the stage of a
// game travels as a key the receiver compares with its own choice.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint8_t kNetMagic = 0x51;
constexpr uint8_t kNetFormatVersion = 1;
constexpr size_t kNetHeaderBytes = 3;
constexpr size_t kNetMaxBuildId = 64;
// The most frames one input message carries (what the peer has not
// acknowledged yet, oldest first).
constexpr int kNetMaxInputsPerMessage = 64;
// The largest message any type can make; bigger packets are dropped unread.
constexpr size_t kNetMaxMessageBytes = kNetHeaderBytes + 9 + kNetMaxInputsPerMessage;
// Buttons use bits 0..6.
constexpr unsigned kNetButtonMask = 0x7f;

enum class NetType : uint8_t {
    hello = 1,    // build id; sent by each side once connected
    settings = 2, // the host's game: seed, mode, players, stage key
    ready = 3,    // the guest took the settings
    inputs = 4,   // the sender's buttons for a run of frames, and its acknowledgement
    hash = 5,     // the state hash after a frame
    bye = 6,      // the sender leaves (and why)
    choice = 7,   // the host's game as it chooses in the lobby (the settings' layout; the guest shows it)
};

enum class ByeReason : uint8_t {
    left = 0,         // Escape, or the game on that side is over
    apart = 1,        // the state hashes disagree
    refused = 2,      // another build or format version
    otherGame = 3,    // the host's game is not the one the guest chose
};

struct NetSettings {
    uint32_t seed = 0;
    uint8_t extra = 0;
    uint8_t expert = 0;
    uint8_t practice = 0;
    uint8_t skipDemo = 0;
    uint8_t players = 3; // bit 0 player 1, bit 1 player 2
    uint64_t stageKey = 0;
    bool operator==(const NetSettings&) const = default;
};

struct NetMessage {
    NetType type = NetType::hello;
    std::string buildId;        // hello
    NetSettings settings;       // settings
    uint32_t ack = 0;           // inputs: the last frame of the receiver's own inputs the sender holds in full
    uint32_t first = 0;         // inputs: frame of bits[0]
    std::vector<uint8_t> bits;  // inputs: 1..kNetMaxInputsPerMessage
    uint32_t frame = 0;         // hash, bye
    uint64_t value = 0;         // hash
    ByeReason reason = ByeReason::left; // bye
};

enum class NetParse {
    ok,
    tooShort,
    tooLong,
    badMagic,
    otherVersion, // a peer of another format version (header read, rest not)
    badType,
    badLength,
    badValue,
};

const char* netParseName(NetParse result);
NetParse decodeNetMessage(const uint8_t* data, size_t size, NetMessage& out);
// Empty when the message cannot be encoded (a field out of range).
std::vector<uint8_t> encodeNetMessage(const NetMessage& message);

// A key of a stage script name (FNV-1a), so the host's choice can be
// compared without sending a path.
uint64_t netStageKey(const std::string& script);
