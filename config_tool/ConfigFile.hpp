#pragma once

#include "Result.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace qtrcfg {

// The settings file shared with the game: 32 raw bytes.
inline constexpr std::size_t kConfigSize = 32;
inline constexpr const char* kConfigFileName = "qtr.cfg";
using ConfigBytes = std::array<std::uint8_t, kConfigSize>;

// Whether the file is there at all; any other answer than yes or no
// (a directory we may not search, say) is an error.
Result configFileExists(const std::filesystem::path& path, bool& exists);

// Reads the first bytes of the file, at most 32, into the front of `bytes`;
// `count` says how many were there. Bytes past `count` are left untouched.
Result readConfigHead(const std::filesystem::path& path, ConfigBytes& bytes, std::size_t& count);

// Puts `bytes` at positions 0 to 31 of the file, creating it if needed.
// Whatever the file holds past byte 31 is kept.
Result writeConfigHead(const std::filesystem::path& path, const ConfigBytes& bytes);

} // namespace qtrcfg
