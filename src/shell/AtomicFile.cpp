/*
 * Replaces a file by filling a temporary one beside it and renaming that over the target, and
 * removes temporaries left by interrupted runs. Replacement and the cleanup for one file resolve
 * symbolic links in the same way, so they agree on directory and name. Mode, content, fsync and
 * close must all succeed before the rename; a failure up to and including the rename drops the
 * temporary and leaves the old target in place.
 */
#include "shell/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Temporary names: ".<file>.XXXXXX.tmp" beside the target.
constexpr const char* kTempSuffix = ".tmp";
// Number of X characters mkstemps fills in; the name checks below rely on the same length.
constexpr size_t kTempRandom = 6;

std::string failure(const std::string& shown, const char* reason)
{
    return "cannot write " + shown + ": " + reason;
}

std::string failureErrno(const std::string& shown, int err)
{
    return failure(shown, std::strerror(err));
}

mode_t defaultFileMode()
{
    // umask can only be read by setting it; put it straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a umask of 022 this gives 0666 & ~022 = 0644.
    return 0666 & ~mask;
}

// The file a chain of symbolic links ends at, also when it does not exist
// yet (a dangling link names the file to create).
std::filesystem::path resolveTarget(const std::filesystem::path& target)
{
    std::filesystem::path path = target;
    // The hop limit ends a chain of links that loops; the path reached by then is returned.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::error_code ec;
        const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec) return path;
        // A relative link counts from the directory that holds the link, not from the working
        // directory.
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return path;
}

std::filesystem::path directoryOf(const std::filesystem::path& file)
{
    std::filesystem::path dir = file.parent_path();
    return dir.empty() ? std::filesystem::path(".") : dir;
}

void syncDirectory(const std::filesystem::path& dir)
{
    // Best effort: the rename has already happened, so a failure here is not reported.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool isTemporaryOf(const std::string& entry, const std::string& fileName)
{
    // Earlier releases used "<file>.tmp".
    if (entry == fileName + kTempSuffix) return true;
    // For qtr.cfg the head is ".qtr.cfg.", so a match has 9 + 6 + 4 = 19 characters. The six in
    // the middle may be anything.
    const std::string head = "." + fileName + ".";
    const size_t suffix = std::strlen(kTempSuffix);
    return entry.size() == head.size() + kTempRandom + suffix && entry.compare(0, head.size(), head) == 0 &&
           entry.compare(entry.size() - suffix, suffix, kTempSuffix) == 0;
}

// Any file's temporary: ".<file>.XXXXXX.tmp".
bool isAnyTemporary(const std::string& entry)
{
    const size_t suffix = std::strlen(kTempSuffix);
    // The shortest match has two dots, a one-character name, six random characters and the suffix:
    // 2 + 1 + 6 + 4 = 13. This test also keeps the index arithmetic below from dropping under
    // zero.
    if (entry.size() < 2 + 1 + kTempRandom + suffix || entry[0] != '.') return false;
    if (entry.compare(entry.size() - suffix, suffix, kTempSuffix) != 0) return false;
    return entry[entry.size() - suffix - kTempRandom - 1] == '.';
}

void removeRegularFiles(const std::filesystem::path& dir, bool (*stale)(const std::string&, const std::string&),
    const std::string& fileName)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    std::vector<std::string> found;
    while (const dirent* e = ::readdir(d))
        if (stale(e->d_name, fileName)) found.emplace_back(e->d_name);
    ::closedir(d);
    // Names are collected first, so nothing is unlinked while the directory is being read. lstat
    // does not follow links, so a symbolic link with a matching name stays.
    for (const std::string& entry : found) {
        const std::filesystem::path path = dir / entry;
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
}

} // namespace

bool writeAllBytes(int fd, const void* data, size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string replaceFileAtomically(const std::string& requested, const std::string& shown, const AtomicFileFiller& fill)
{
    const std::filesystem::path target = resolveTarget(requested);
    const std::filesystem::path dir = directoryOf(target);

    mode_t mode = defaultFileMode();
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return failure(shown, "not a regular file");
        // Renaming would get past a read-only file; writing in place would not.
        if (::access(target.c_str(), W_OK) != 0) return failureErrno(shown, errno);
        if ((st.st_mode & 0222) == 0) return failureErrno(shown, EACCES);
        mode = st.st_mode & 07777;
    } else if (errno != ENOENT) {
        return failureErrno(shown, errno);
    }

    // The temporary shares the target's directory because rename cannot cross file systems.
    const std::string pattern =
        (dir / ("." + target.filename().string() + "." + std::string(kTempRandom, 'X') + kTempSuffix)).string();
    // mkstemps writes the chosen name back into its argument, so it needs a writable,
    // null-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemps(name.data(), static_cast<int>(std::strlen(kTempSuffix)));
    if (fd < 0) return failureErrno(shown, errno);
    const std::string tempPath(name.data());

    // The message is built before this runs, so close and unlink cannot change the errno it
    // describes.
    auto fail = [&](std::string message) {
        if (fd >= 0) ::close(fd);
        ::unlink(tempPath.c_str());
        return message;
    };

    // mkstemps gives access to the owner only, so the mode is set here. fchmod ignores the umask,
    // which is why defaultFileMode() has already applied it.
    if (::fchmod(fd, mode) != 0) return fail(failureErrno(shown, errno));
    if (std::string err = fill(fd); !err.empty()) return fail(err);
    if (::fsync(fd) != 0) return fail(failureErrno(shown, errno));
    const int closed = ::close(fd);
    // Cleared even when close failed, so that fail() does not close the same number twice.
    fd = -1;
    if (closed != 0) return fail(failureErrno(shown, errno));
    if (::rename(tempPath.c_str(), target.c_str()) != 0) return fail(failureErrno(shown, errno));
    syncDirectory(dir);
    return {};
}

void removeStaleTemporaries(const std::string& requested)
{
    const std::filesystem::path target = resolveTarget(requested);
    removeRegularFiles(directoryOf(target), isTemporaryOf, target.filename().string());
}

void removeStaleTemporariesIn(const std::string& folder)
{
    removeRegularFiles(folder, [](const std::string& entry, const std::string&) { return isAnyTemporary(entry); }, {});
}
