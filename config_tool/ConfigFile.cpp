/*
 * Reads and writes the settings head, the first 32 bytes of the file, with POSIX calls. Reading
 * fills a local buffer and hands over only what was there. Writing goes through the atomic
 * replacement, so it has to copy the old file's tail into the new one itself.
 */
#include "ConfigFile.hpp"

#include "AtomicFile.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qtrcfg {

namespace {

// Reads up to `size` bytes, stopping early only at end of file.
ssize_t readUpTo(int fd, unsigned char* buffer, std::size_t size)
{
    std::size_t total = 0;
    while (total < size) {
        ssize_t n = ::read(fd, buffer + total, size - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        total += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(total);
}

} // namespace

Result configFileExists(const std::filesystem::path& path, bool& exists)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        exists = true;
        return Result::success();
    }
    // Only ENOENT means "no". stat follows links, so a dangling symbolic link also counts as
    // missing.
    if (errno == ENOENT) {
        exists = false;
        return Result::success();
    }
    return Result::failure(errnoMessage("cannot open " + path.string(), errno));
}

Result readConfigHead(const std::filesystem::path& path, ConfigBytes& bytes, std::size_t& count)
{
    count = 0;
    // Without blocking: a FIFO would otherwise wait for a writer forever.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return Result::failure(errnoMessage("cannot read " + path.string(), errno));
    struct stat st {};
    // Checked on the open descriptor, so the answer is about the very file that is read. A
    // directory opens read-only without error and is refused here.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Result::failure("cannot read " + path.string() + ": not a regular file");
    }
    // A failed read must leave the caller's bytes as they were, hence the local buffer.
    ConfigBytes buffer{};
    ssize_t n = readUpTo(fd, buffer.data(), buffer.size());
    // close may overwrite errno, so it is saved first.
    int err = errno;
    ::close(fd);
    if (n < 0)
        return Result::failure(errnoMessage("cannot read " + path.string(), err));
    count = static_cast<std::size_t>(n);
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = buffer[i];
    return Result::success();
}

Result writeConfigHead(const std::filesystem::path& path, const ConfigBytes& bytes)
{
    const std::string shown = "cannot write " + path.string();
    return replaceFileAtomically(path, [&](int out) -> std::string {
        if (!writeAll(out, bytes.data(), bytes.size()))
            return errnoMessage(shown, errno);
        // Carry over everything past the 32 bytes, as a write in place would.
        int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        // With no old file there is no tail, and the 32 bytes are the whole content.
        if (in < 0)
            return errno == ENOENT ? std::string() : errnoMessage(shown, errno);
        std::string error;
        // The path still names the old file here, since the rename comes after this filler. From a
        // 40-byte file the last 8 bytes are copied; in a file under 32 bytes the seek lands past
        // the end and the first read returns 0.
        if (::lseek(in, static_cast<off_t>(kConfigSize), SEEK_SET) < 0) {
            error = errnoMessage(shown, errno);
        } else {
            unsigned char chunk[16384];
            for (;;) {
                ssize_t n = ::read(in, chunk, sizeof chunk);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n < 0) {
                    error = errnoMessage(shown, errno);
                    break;
                }
                if (n == 0)
                    break;
                if (!writeAll(out, chunk, static_cast<std::size_t>(n))) {
                    error = errnoMessage(shown, errno);
                    break;
                }
            }
        }
        ::close(in);
        return error;
    });
}

} // namespace qtrcfg
