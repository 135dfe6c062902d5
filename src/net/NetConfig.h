#pragma once
// The lobby's last choices, kept in net.cfg beside the other player files
// (qtr.cfg's 32 bytes have no room for them). Two lines of text:
//   host 7610
//   join 192.168.1.20:7610
// Both lines are needed; a file that is damaged in any way gives the
// defaults (and a line in AppLog.txt).

#include <cstdint>
#include <string>

constexpr const char* kNetConfigFile = "net.cfg";

struct NetConfig {
    uint16_t hostPort = 7610;
    std::string joinAddress = "127.0.0.1";
    uint16_t joinPort = 7610;
    bool operator==(const NetConfig&) const = default;
};

// The text of net.cfg for `config`.
std::string formatNetConfig(const NetConfig& config);
// net.cfg's bytes; false (and `out` untouched) when they are damaged.
bool parseNetConfig(const std::string& bytes, NetConfig& out);
// net.cfg from the player's folder, or the defaults.
NetConfig loadNetConfig();
// Writes net.cfg atomically; true = failure (a line in AppLog.txt).
bool saveNetConfig(const NetConfig& config);
