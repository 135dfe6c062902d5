#pragma once
// Whole-file reads and crash-safe writes for the game's small binary files.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The file's bytes, or nothing when it cannot be opened or read.
std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path);

// Write to a temporary file in the same directory, flush it to disk and
// rename it over `path`, so a crash never leaves a half-written file.
// Returns false (and leaves any old file as it was) on failure.
bool writeFileAtomically(const std::string& path, const uint8_t* data, size_t size);
