#pragma once

#include "Result.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qtrcfg {

// An open key: its path and a copy of its values as they were when opened.
struct RegistryKey {
    std::string path;
    std::vector<std::pair<std::string, std::string>> values; // name, text
    bool open = false;
};

// A small per-user key/value store standing in for the registry of the older
// Windows release, with the four operations the tool needs.
//
// It is one UTF-8 text file, by default $XDG_CONFIG_HOME/qtr/registry (or
// ~/.config/qtr/registry). Each line is one of
//   KEYPATH<TAB>VALUENAME<TAB>NUMBER   a 4-byte value of key KEYPATH
//   KEYPATH                            a key that has no values
//   # comment                          (also blank lines)
// KEYPATH is the path under the current user's root, with backslashes, e.g.
// "Software\Lanternfold Works\Veilmoor Cogsaga". NUMBER is an unsigned 32-bit
// decimal, or hexadecimal after "0x". Key paths and value names compare
// without regard to ASCII case, as the registry does. Lines that fit none of
// these forms are ignored when reading and kept when the file is rewritten.
class RegistryStore {
public:
    explicit RegistryStore(std::filesystem::path file);

    // The per-user location; empty when neither XDG_CONFIG_HOME nor a home
    // directory is known.
    static std::filesystem::path defaultLocation();

    const std::filesystem::path& file() const { return file_; }

    // Opens a key; nothing when the key (or the store) is not there or the
    // store cannot be read.
    std::optional<RegistryKey> openKey(std::string_view keyPath) const;

    // Reads a 4-byte value of an open key; false when the key is not open or
    // the value is missing or not a number that fits in 32 bits.
    static bool queryDword(const RegistryKey& key, std::string_view valueName,
        std::uint32_t& value);

    static void closeKey(RegistryKey& key);

    // Removes the key with its values and any keys below it; its parent keys
    // stay. The store file is rewritten atomically.
    Result deleteKey(std::string_view keyPath);

private:
    bool readLines(std::vector<std::string>& lines) const;

    std::filesystem::path file_;
};

} // namespace qtrcfg
