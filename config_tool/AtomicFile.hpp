#pragma once

#include "Result.hpp"

#include <filesystem>
#include <functional>

namespace qtrcfg {

// Fills an open descriptor with the new content; returns an error text or "".
using FileFiller = std::function<std::string(int fd)>;

// Replaces `target` as a whole: the content goes to a temporary file in the
// same directory, is flushed to disk and renamed over the target, so a crash
// or a failed write never leaves a half-written file. A symbolic link is
// followed, so the file it points at is the one replaced. An existing target
// keeps its permission bits; one that we may not write is refused. The game
// uses the same writer (shell/AtomicFile.h).
Result replaceFileAtomically(const std::filesystem::path& target, const FileFiller& fill);

// "<what>: <reason>" for errno, in the form every message of the tool uses.
std::string errnoMessage(const std::string& what, int err);

// Writes all of `size` bytes, retrying short writes; false with errno set.
bool writeAll(int fd, const void* data, std::size_t size);

} // namespace qtrcfg
