/*
 * Converts messages to bytes and back, with the same field order and nearly the same range checks
 * in both directions. Decoding checks the header, reads the payload through a bounds-checked
 * Reader into a local message and hands it over only when everything fits. Encoding checks the
 * fields and appends them to a Writer that already holds the header. A layout change has to be
 * made in both switches, and peers of the old layout are told apart only by the format version.
 */
#include "net/NetMessage.h"

namespace {

class Writer {
public:
    explicit Writer(NetType type) { bytes = {kNetMagic, kNetFormatVersion, static_cast<uint8_t>(type)}; }
    void u8(uint8_t v) { bytes.push_back(v); }
    void u32(uint32_t v)
    {
        // Lowest byte first whatever the machine's own order: 0x01020304 goes out as 04 03 02 01.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void u64(uint64_t v)
    {
        for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    std::vector<uint8_t> bytes;
};

// Reads within [at, end); every read says whether it fit.
class Reader {
public:
    // Borrows the caller's buffer, which has to outlive the reader.
    Reader(const uint8_t* data, size_t size) : at(data), end(data + size) {}
    bool u8(uint8_t& v)
    {
        if (end - at < 1) return false;
        v = *at++;
        return true;
    }
    bool u32(uint32_t& v)
    {
        // Comparing the bytes left, rather than moving the pointer first, keeps it inside the
        // buffer. A read that does not fit changes neither `v` nor the position.
        if (end - at < 4) return false;
        v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(at[i]) << (8 * i);
        at += 4;
        return true;
    }
    bool u64(uint64_t& v)
    {
        if (end - at < 8) return false;
        v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(at[i]) << (8 * i);
        at += 8;
        return true;
    }
    size_t left() const { return static_cast<size_t>(end - at); }
    const uint8_t* at;
    const uint8_t* end;
};

// Takes 1 to 64 visible ASCII characters without spaces, because a partner's id is shown in error
// texts. Both directions use it, so an id that can be sent can also be read.
bool printableId(const std::string& id)
{
    if (id.empty() || id.size() > kNetMaxBuildId) return false;
    for (unsigned char c : id)
        if (c < 0x21 || c > 0x7e) return false;
    return true;
}

} // namespace

const char* netParseName(NetParse result)
{
    switch (result) {
    case NetParse::ok: return "ok";
    case NetParse::tooShort: return "too short";
    case NetParse::tooLong: return "too long";
    case NetParse::badMagic: return "not one of ours";
    case NetParse::otherVersion: return "another format version";
    case NetParse::badType: return "unknown type";
    case NetParse::badLength: return "wrong length";
    case NetParse::badValue: return "value out of range";
    }
    return "?";
}

NetParse decodeNetMessage(const uint8_t* data, size_t size, NetMessage& out)
{
    // The size is checked before the header bytes are touched. The version comes before the type
    // and length, so a peer with other layouts is reported as otherVersion and not as malformed.
    if (!data || size < kNetHeaderBytes) return NetParse::tooShort;
    if (size > kNetMaxMessageBytes) return NetParse::tooLong;
    if (data[0] != kNetMagic) return NetParse::badMagic;
    if (data[1] != kNetFormatVersion) return NetParse::otherVersion;
    const uint8_t type = data[2];
    Reader r(data + kNetHeaderBytes, size - kNetHeaderBytes);
    NetMessage m;
    switch (type) {
    case static_cast<uint8_t>(NetType::hello): {
        m.type = NetType::hello;
        uint8_t len = 0;
        // The length byte has to match the remaining bytes exactly, so neither a cut id nor
        // trailing bytes get through.
        if (!r.u8(len) || r.left() != len) return NetParse::badLength;
        m.buildId.assign(reinterpret_cast<const char*>(r.at), len);
        if (!printableId(m.buildId)) return NetParse::badValue;
        break;
    }
    case static_cast<uint8_t>(NetType::settings):
    case static_cast<uint8_t>(NetType::choice): {
        m.type = static_cast<NetType>(type);
        uint8_t flags = 0, players = 0;
        // The reads run left to right and stop at the first that does not fit; the last test
        // refuses extra bytes after the stage key.
        if (!r.u32(m.settings.seed) || !r.u8(flags) || !r.u8(players) || !r.u64(m.settings.stageKey) || r.left())
            return NetParse::badLength;
        // Four flag bits are defined, so 16 and above is refused. Flags 5, for example, means
        // extra and practice.
        if (flags > 15 || players < 1 || players > 3) return NetParse::badValue;
        m.settings.extra = flags & 1;
        m.settings.expert = (flags >> 1) & 1;
        m.settings.practice = (flags >> 2) & 1;
        m.settings.skipDemo = (flags >> 3) & 1;
        m.settings.players = players;
        break;
    }
    case static_cast<uint8_t>(NetType::ready):
        m.type = NetType::ready;
        if (r.left()) return NetParse::badLength;
        break;
    case static_cast<uint8_t>(NetType::inputs): {
        m.type = NetType::inputs;
        uint8_t count = 0;
        if (!r.u32(m.ack) || !r.u32(m.first) || !r.u8(count) || r.left() != count) return NetParse::badLength;
        // The upper bound on `first` keeps first + count - 1 from wrapping past the largest 32-bit
        // frame.
        if (count < 1 || count > kNetMaxInputsPerMessage || m.first < 1 ||
            m.first > UINT32_MAX - kNetMaxInputsPerMessage)
            return NetParse::badValue;
        m.bits.assign(r.at, r.at + count);
        for (uint8_t b : m.bits)
            if (b & ~kNetButtonMask) return NetParse::badValue;
        break;
    }
    case static_cast<uint8_t>(NetType::hash):
        m.type = NetType::hash;
        if (!r.u32(m.frame) || !r.u64(m.value) || r.left()) return NetParse::badLength;
        // Frames count from 1; 0 is kept free because the hash comparison returns it for "no
        // disagreement".
        if (m.frame < 1) return NetParse::badValue;
        break;
    case static_cast<uint8_t>(NetType::bye): {
        m.type = NetType::bye;
        uint8_t reason = 0;
        if (!r.u8(reason) || !r.u32(m.frame) || r.left()) return NetParse::badLength;
        // Checked before the cast, so `reason` always holds a named value. A new last reason has
        // to replace otherGame here, or it is refused.
        if (reason > static_cast<uint8_t>(ByeReason::otherGame)) return NetParse::badValue;
        m.reason = static_cast<ByeReason>(reason);
        break;
    }
    default: return NetParse::badType;
    }
    // Reached only after every check, so `out` keeps its old value on any failure.
    out = std::move(m);
    return NetParse::ok;
}

std::vector<uint8_t> encodeNetMessage(const NetMessage& m)
{
    // The header is written first, but a refused field returns an empty vector instead of the
    // started message, which the session's send() then ignores.
    Writer w(m.type);
    switch (m.type) {
    case NetType::hello:
        if (!printableId(m.buildId)) return {};
        w.u8(static_cast<uint8_t>(m.buildId.size()));
        w.bytes.insert(w.bytes.end(), m.buildId.begin(), m.buildId.end());
        break;
    case NetType::settings:
    case NetType::choice: {
        const NetSettings& s = m.settings;
        if (s.extra > 1 || s.expert > 1 || s.practice > 1 || s.skipDemo > 1 || s.players < 1 || s.players > 3) return {};
        w.u32(s.seed);
        // Shifts bind tighter than |, so each flag lands in its own bit. This works only because
        // values above 1 were refused above.
        w.u8(static_cast<uint8_t>(s.extra | s.expert << 1 | s.practice << 2 | s.skipDemo << 3));
        w.u8(s.players);
        w.u64(s.stageKey);
        break;
    }
    case NetType::ready: break;
    case NetType::inputs:
        if (m.bits.empty() || m.bits.size() > kNetMaxInputsPerMessage || m.first < 1) return {};
        w.u32(m.ack);
        w.u32(m.first);
        w.u8(static_cast<uint8_t>(m.bits.size()));
        // A stray bit 7 is dropped here, since the decoder would refuse the whole message for it.
        for (uint8_t b : m.bits) w.u8(b & kNetButtonMask);
        break;
    case NetType::hash:
        if (m.frame < 1) return {};
        w.u32(m.frame);
        w.u64(m.value);
        break;
    case NetType::bye:
        w.u8(static_cast<uint8_t>(m.reason));
        w.u32(m.frame);
        break;
    default: return {};
    }
    return w.bytes;
}

uint64_t netStageKey(const std::string& script)
{
    uint64_t h = 1469598103934665603ull;
    // Read as unsigned so that bytes above 0x7f give the same key on platforms where plain char is
    // signed.
    for (unsigned char c : script) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
