#include "AtomicFile.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qtrcfg {

std::string errnoMessage(const std::string& what, int err)
{
    return what + ": " + std::strerror(err);
}

bool writeAll(int fd, const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

mode_t defaultFileMode()
{
    // umask can only be read by setting it; put it straight back.
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::filesystem::path resolveTarget(const std::filesystem::path& target)
{
    struct stat st {};
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        std::error_code ec;
        auto real = std::filesystem::weakly_canonical(target, ec);
        if (!ec)
            return real;
    }
    return target;
}

void syncDirectory(const std::filesystem::path& dir)
{
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

Result replaceFileAtomically(const std::filesystem::path& requested, const FileFiller& fill)
{
    const std::filesystem::path target = resolveTarget(requested);
    const std::string shown = "cannot write " + requested.string();
    std::filesystem::path dir = target.parent_path();
    if (dir.empty())
        dir = ".";

    mode_t mode = defaultFileMode();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return Result::failure(shown + ": not a regular file");
        // Renaming would get past a read-only file; writing in place would not.
        if (::access(target.c_str(), W_OK) != 0)
            return Result::failure(errnoMessage(shown, errno));
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return Result::failure(errnoMessage(shown, errno));
    }

    std::string pattern = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return Result::failure(errnoMessage(shown, errno));
    const std::string tempPath(name.data());

    auto fail = [&](std::string message) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(tempPath.c_str());
        return Result::failure(std::move(message));
    };

    if (::fchmod(fd, mode) != 0)
        return fail(errnoMessage(shown, errno));
    std::string err = fill(fd);
    if (!err.empty())
        return fail(err);
    if (::fsync(fd) != 0)
        return fail(errnoMessage(shown, errno));
    int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail(errnoMessage(shown, errno));
    if (::rename(tempPath.c_str(), target.c_str()) != 0)
        return fail(errnoMessage(shown, errno));
    syncDirectory(dir);
    return Result::success();
}

} // namespace qtrcfg
