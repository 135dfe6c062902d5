/*
 * Reads regular files up to a size limit, writes through the atomic replacement, and renames
 * damaged files out of the way. A read reports its outcome as a status, with errno kept beside it
 * when a system call failed, and reason() turns the two into text. Bytes are kept only when the
 * status is Ok, so a read that breaks off hands on no partial content.
 */
#include "shell/FileIO.h"

#include "shell/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string FileRead::reason() const
{
    switch (status) {
    case Ok: return {};
    case Missing: return std::strerror(ENOENT);
    case Unreadable: return std::strerror(error);
    case NotRegular: return "not a regular file";
    case TooLarge: return "file too large";
    }
    return {};
}

// With refuseLonger, a file over `limit` bytes gives TooLarge; without it, the first `limit` bytes
// come back as Ok. For a limit of 100 and refuseLonger set, a 40-byte file asks for 41 bytes and a
// 300-byte file for 101, which exceeds the limit.
FileRead readRegularFile(const std::string& path, size_t limit, bool refuseLonger)
{
    FileRead result;
    // The type is checked only after opening, so O_NONBLOCK keeps a FIFO without a writer from
    // blocking here, and O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        result.status = errno == ENOENT ? FileRead::Missing : FileRead::Unreadable;
        result.error = errno;
        return result;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result.status = FileRead::Unreadable;
        result.error = errno;
    } else if (!S_ISREG(st.st_mode)) {
        result.status = FileRead::NotRegular;
    } else {
        // One byte past the limit tells a longer file from one of exactly it.
        size_t want = refuseLonger ? limit + 1 : limit;
        // No more room than the file has (plus one byte to see its end).
        if (st.st_size >= 0 && static_cast<uint64_t>(st.st_size) < want) want = static_cast<size_t>(st.st_size) + 1;
        result.bytes.resize(want);
        size_t got = 0;
        result.status = FileRead::Ok;
        while (got < want) {
            const ssize_t n = ::read(fd, result.bytes.data() + got, want - got);
            if (n < 0) {
                if (errno == EINTR) continue;
                result.status = FileRead::Unreadable;
                result.error = errno;
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        // Cuts off the spare byte, and more if the file shrank after fstat.
        result.bytes.resize(got);
        if (result.ok() && got > limit) {
            result.status = FileRead::TooLarge;
            result.bytes.clear();
        }
    }
    ::close(fd);
    if (!result.ok()) result.bytes.clear();
    return result;
}

bool writeFileAtomically(const std::string& path, const uint8_t* data, size_t size, std::string* error)
{
    const std::string failure = replaceFileAtomically(path, path, [&](int fd) -> std::string {
        return writeAllBytes(fd, data, size) ? std::string()
                                             : "cannot write " + path + ": " + std::strerror(errno);
    });
    if (error) *error = failure;
    return failure.empty();
}

// Returns the new name, or an empty string with `error` set. For rank.dat it tries rank.dat.bad,
// then rank.dat.1.bad up to rank.dat.999.bad.
std::string moveAside(const std::string& path, std::string& error)
{
    for (int n = 0; n < 1000; ++n) {
        const std::string target = n == 0 ? path + ".bad" : path + "." + std::to_string(n) + ".bad";
        // Never over an older copy: a second damaged file gets the next name.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without the no-replace rename: a hard link
            // refuses an existing name as well.
            if (::link(path.c_str(), target.c_str()) == 0) {
                ::unlink(path.c_str());
                return target;
            }
            if (errno == EEXIST) continue;
        }
        error = std::strerror(errno);
        return {};
    }
    error = "too many damaged copies";
    return {};
}
