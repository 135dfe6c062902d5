/*
 * Opens files for scripts, keeping reads to the game's folder and writes to the scripts' own.
 * openScriptFile splits the path, walks it one folder descriptor at a time and leaves the last
 * component to openLast, which creates, checks and truncates. Failures travel as -1 with errno, so
 * a close on the way must not disturb the error. New files and charged bytes share one Usage,
 * filled by countUsage when first needed and made stale by recountScriptData.
 */
#include "shell/ScriptFiles.h"

#include "shell/FileLocations.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The game's own data folders: an installation may make them links.
constexpr const char* kDataFolders[] = {"s", "img", "sfx", "bgm"};

// The scripts' folder as counted at the first write since the last
// recount, plus what scripts added since.
struct Usage {
    // While false, the two totals are stale and must not be read before countUsage has run.
    bool counted = false;
    size_t files = 0;
    size_t bytes = 0;
};
Usage usage;

// Counting stops here: a folder this full is full whatever else it holds.
constexpr size_t kMaxCountedEntries = 100000;

void countUsage()
{
    if (usage.counted) return;
    // Marked as counted before the walk, so a folder that does not exist yet counts as empty and
    // is not looked for at every write.
    usage = Usage{true, 0, 0};
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::recursive_directory_iterator it(scriptDataFolder(), fs::directory_options::skip_permission_denied, ec);
    size_t seen = 0;
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (++seen > kMaxCountedEntries) {
            // Puts the file count at its limit, which makes openLast refuse new files with ENOSPC.
            usage.files = kScriptDataFiles;
            break;
        }
        std::error_code statError;
        if (!it->is_regular_file(statError)) continue;
        ++usage.files;
        const auto size = it->file_size(statError);
        if (!statError) usage.bytes += static_cast<size_t>(size);
    }
}

bool isDataFolder(const std::string& name)
{
    for (const char* folder : kDataFolders)
        if (name == folder) return true;
    return false;
}

// The path's components; false for what no script may name.
bool splitPath(std::string_view path, std::vector<std::string>& parts)
{
    parts.clear();
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    if (path.front() == '/' || path.front() == '\\') return false;
    std::string part;
    // Ends one component. Empty ones and "." are dropped, so "s//./a.lua" gives "s" and "a.lua";
    // ".." fails the whole path wherever it stands.
    auto flush = [&] {
        if (part == "..") return false;
        if (!part.empty() && part != ".") parts.push_back(part);
        part.clear();
        return true;
    };
    for (char c : path) {
        if (c == '/' || c == '\\') {
            if (!flush()) return false;
        } else {
            part += c;
        }
    }
    // The last component has no separator after it and is flushed here. A path such as "." leaves
    // no parts and is refused.
    return flush() && !parts.empty();
}

// The error comes by value, so fail(errno, fd) keeps the code from before the close, which may
// change errno.
int fail(int error, int fd = -1)
{
    if (fd >= 0) ::close(fd);
    errno = error;
    return -1;
}

// O_NOFOLLOW guards only the last component of `name`, so a script's path has to be opened one
// component at a time.
int openFolder(int at, const char* name, bool follow)
{
    return ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW));
}

int openScriptDataRoot(bool create)
{
    const std::string folder = scriptDataFolder();
    int fd = openFolder(AT_FDCWD, folder.c_str(), false);
    if (fd < 0 && errno == ENOENT && create) {
        // EEXIST means the folder appeared in the meantime, which will do; the second open still
        // refuses a link in its place.
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) return -1;
        fd = openFolder(AT_FDCWD, folder.c_str(), false);
    }
    return fd;
}

bool writes(ScriptFileMode mode)
{
    return mode != ScriptFileMode::Read;
}

// "r+" writes but needs an existing file, so ReadWrite is left out here.
bool creates(ScriptFileMode mode)
{
    return mode != ScriptFileMode::Read && mode != ScriptFileMode::ReadWrite;
}

int accessFlags(ScriptFileMode mode)
{
    switch (mode) {
    case ScriptFileMode::Read: return O_RDONLY;
    case ScriptFileMode::Write: return O_WRONLY;
    case ScriptFileMode::Append: return O_WRONLY | O_APPEND;
    case ScriptFileMode::ReadWrite:
    case ScriptFileMode::WriteRead: return O_RDWR;
    case ScriptFileMode::AppendRead: return O_RDWR | O_APPEND;
    }
    return O_RDONLY;
}

// The last component in folder `dir` (which this call closes). Opened
// without blocking and only when it is a regular file; a new file counts
// against the scripts' folder.
int openLast(int dir, const std::string& name, ScriptFileMode mode)
{
    const int flags = accessFlags(mode) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    int fd = ::openat(dir, name.c_str(), flags);
    // Creating is a separate step, so the count grows only for files that are really new. O_EXCL
    // fails the open if the name has appeared since the first try.
    if (fd < 0 && errno == ENOENT && creates(mode)) {
        countUsage();
        if (usage.files >= kScriptDataFiles) return fail(ENOSPC, dir);
        fd = ::openat(dir, name.c_str(), flags | O_CREAT | O_EXCL, 0644);
        if (fd >= 0) ++usage.files;
    }
    const int error = errno;
    ::close(dir);
    if (fd < 0) return fail(error);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(errno, fd);
    if (S_ISDIR(st.st_mode)) return fail(EISDIR, fd);
    if (!S_ISREG(st.st_mode)) return fail(ENOENT, fd);
    // Truncates only once the file is known to be regular; O_TRUNC in the open would act before
    // that check.
    if ((mode == ScriptFileMode::Write || mode == ScriptFileMode::WriteRead) && ::ftruncate(fd, 0) != 0)
        return fail(errno, fd);
    // Clears only O_NONBLOCK, so O_APPEND stays in force for the append modes.
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) return fail(errno, fd);
    return fd;
}

} // namespace

std::string writableFolder()
{
    // The save folder (~/.local/share/qtr for an installed game); the
    // working directory for a portable copy and for --dir runs.
    return saveFolder().empty() ? std::string(".") : saveFolder().string();
}

std::string scriptDataFolder()
{
    return writableFolder() + "/" + kScriptDataName;
}

bool scriptFileMode(const char* text, ScriptFileMode& mode)
{
    if (!text || (*text != 'r' && *text != 'w' && *text != 'a')) return false;
    const char kind = *text;
    // Then at most one '+' and one 'b', in either order.
    bool plus = false, binary = false;
    for (const char* c = text + 1; *c; ++c) {
        // Picks the flag for this character. "rb+" and "r+b" both give ReadWrite, while "r++"
        // finds its flag already set and fails. Any other character lands on binary but is refused
        // by the next test.
        bool& seen = *c == '+' ? plus : binary;
        if ((*c != '+' && *c != 'b') || seen) return false;
        seen = true;
    }
    if (kind == 'r') mode = plus ? ScriptFileMode::ReadWrite : ScriptFileMode::Read;
    else if (kind == 'w') mode = plus ? ScriptFileMode::WriteRead : ScriptFileMode::Write;
    else mode = plus ? ScriptFileMode::AppendRead : ScriptFileMode::Append;
    return true;
}

int openScriptFile(std::string_view path, ScriptFileMode mode)
{
    std::vector<std::string> parts;
    if (!splitPath(path, parts)) return fail(ENOENT);
    const bool inData = parts.front() == kScriptDataName;
    // A write needs a name below the folder; "scriptdata" alone is refused here, and for reading
    // it ends in EISDIR below.
    if (writes(mode) && (!inData || parts.size() < 2)) return fail(EACCES);
    size_t first = 0;
    int dir = -1;
    if (inData) {
        dir = openScriptDataRoot(writes(mode));
        first = 1;
    } else {
        dir = openFolder(AT_FDCWD, ".", true);
    }
    if (dir < 0) return -1;
    if (first == parts.size()) return fail(EISDIR, dir);
    // Stops before the last component. dir holds one open descriptor throughout: the old one is
    // closed once the next open has been tried, and openLast closes the final one.
    for (size_t i = first; i + 1 < parts.size(); ++i) {
        const bool follow = !inData && i == 0 && isDataFolder(parts[i]);
        const int next = openFolder(dir, parts[i].c_str(), follow);
        const int error = errno;
        ::close(dir);
        if (next < 0) return fail(error);
        dir = next;
    }
    return openLast(dir, parts.back(), mode);
}

std::string descriptorPath(int fd)
{
    // Relies on Linux's /proc and works only while fd stays open.
    return "/proc/self/fd/" + std::to_string(fd);
}

void recountScriptData()
{
    usage.counted = false;
}

bool chargeScriptData(size_t bytes)
{
    countUsage();
    // The first test keeps the subtraction from wrapping. With 60 MiB used, 4 MiB more still fits
    // and one byte beyond that does not.
    if (bytes > kScriptDataBytes || usage.bytes > kScriptDataBytes - bytes) return false;
    usage.bytes += bytes;
    return true;
}

// path_ refers to the open descriptor, so a loader must finish opening it before this object is
// destroyed.
ScriptReadable::ScriptReadable(std::string_view path) : fd_(openScriptFile(path, ScriptFileMode::Read))
{
    if (fd_ >= 0) path_ = descriptorPath(fd_);
}

ScriptReadable::~ScriptReadable()
{
    if (fd_ >= 0) ::close(fd_);
}
