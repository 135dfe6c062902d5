/*
 * Thin adapters that give the tool the shell writer under its own namespace and turn its error
 * text, empty on success, into a Result.
 */
#include "AtomicFile.hpp"

#include "shell/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace qtrcfg {

std::string errnoMessage(const std::string& what, int err)
{
    return what + ": " + std::strerror(err);
}

bool writeAll(int fd, const void* data, std::size_t size)
{
    return writeAllBytes(fd, data, size);
}

// The leading :: is needed, as a plain name would find this function first.
Result replaceFileAtomically(const std::filesystem::path& requested, const FileFiller& fill)
{
    // The game replaces its files with the same writer.
    std::string error = ::replaceFileAtomically(requested.string(), requested.string(), fill);
    return error.empty() ? Result::success() : Result::failure(std::move(error));
}

} // namespace qtrcfg
