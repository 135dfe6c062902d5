/*
 * Turns the lobby's address choices into text and back, and loads and saves that text in the
 * player's folder. Parsing takes the bytes whole or not at all, so loading ends with either the
 * complete saved choices or the defaults. A failed read or write is logged, and the caller carries
 * on with the values it has.
 */
#include "net/NetConfig.h"

#include "net/NetSession.h"
#include "platform/Kit.h"
#include "shell/FileIO.h"
#include "shell/FileLocations.h"

#include <sstream>

namespace {
constexpr size_t kNetConfigLimit = 256;

bool parsePort(const std::string& text, uint16_t& port)
{
    // Five digits at most keep the sum at 99999 or below, so it cannot overflow before the range
    // check.
    if (text.empty() || text.size() > 5) return false;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return false;
    port = static_cast<uint16_t>(value);
    return true;
}
} // namespace

std::string formatNetConfig(const NetConfig& c)
{
    return "host " + std::to_string(c.hostPort) + "\njoin " + c.joinAddress + ":" + std::to_string(c.joinPort) + "\n";
}

bool parseNetConfig(const std::string& bytes, NetConfig& out)
{
    // Filled aside, so a bad second line cannot leave `out` half changed. A repeated key fails its
    // `!host` or `!join` test and is refused like an unknown one.
    NetConfig c;
    bool host = false, join = false;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const size_t space = line.find(' ');
        if (space == std::string::npos) return false;
        const std::string key = line.substr(0, space), value = line.substr(space + 1);
        if (key == "host" && !host) {
            if (!parsePort(value, c.hostPort)) return false;
            host = true;
        } else if (key == "join" && !join) {
            if (!parseNetAddress(value, c.joinAddress, c.joinPort)) return false;
            join = true;
        } else {
            return false;
        }
    }
    if (!host || !join) return false;
    out = c;
    return true;
}

NetConfig loadNetConfig()
{
    NetConfig config;
    const FileRead f = readRegularFile(savePath(kNetConfigFile), kNetConfigLimit, true);
    // Having no file yet is normal and is not logged.
    if (f.status == FileRead::Missing) return config;
    if (f.ok() && parseNetConfig(std::string(f.bytes.begin(), f.bytes.end()), config)) return config;
    const std::string why = f.ok() ? "is damaged" : f.reason();
    AppLog((std::string(kNetConfigFile) + ": " + why + "; the default address and port are used").c_str());
    return NetConfig {};
}

bool saveNetConfig(const NetConfig& config)
{
    const std::string text = formatNetConfig(config);
    // The write reports success as true, while this function reports failure as true.
    if (writeFileAtomically(savePath(kNetConfigFile), reinterpret_cast<const uint8_t*>(text.data()), text.size()))
        return false;
    AppLog((std::string(kNetConfigFile) + ": cannot be written; the address lasts until you quit").c_str());
    return true;
}
