#include "shell/FileLocations.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

// Set by the build from the install layout; the fallback matches its default.
#ifndef QTR_DATA_FROM_PROGRAM
#define QTR_DATA_FROM_PROGRAM "../share/games/qtr"
#endif

namespace fs = std::filesystem;

namespace {

fs::path g_saveFolder;

bool hasScripts(const fs::path& dir)
{
    std::error_code ec;
    return !dir.empty() && fs::is_directory(dir / "s", ec);
}

bool writable(const fs::path& dir) { return ::access(dir.c_str(), W_OK | X_OK) == 0; }

} // namespace

LocationInputs currentLocationInputs()
{
    LocationInputs in;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    in.programDir = ec ? fs::current_path(ec) : exe.parent_path();
    // Found relative to the program, so a tree installed under any prefix
    // (or moved whole) works; a program copied out of its tree is a
    // portable copy like any other.
    in.installedData = (in.programDir / QTR_DATA_FROM_PROGRAM).lexically_normal();
    if (const char* v = std::getenv("XDG_DATA_HOME")) in.xdgDataHome = v;
    if (const char* v = std::getenv("HOME"); v && *v) in.home = v;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) in.home = pw->pw_dir;
    return in;
}

FileLocations chooseFileLocations(const LocationInputs& in)
{
    FileLocations out;
    const bool installed = !hasScripts(in.programDir) && hasScripts(in.installedData);
    out.data = installed ? in.installedData : in.programDir;
    if (!installed && writable(in.programDir)) {
        out.save = in.programDir;
        return out;
    }
    // A relative XDG_DATA_HOME is invalid and ignored, as the base directory
    // rules say.
    if (!in.xdgDataHome.empty() && fs::path(in.xdgDataHome).is_absolute())
        out.save = fs::path(in.xdgDataHome) / "qtr";
    else if (!in.home.empty())
        out.save = fs::path(in.home) / ".local" / "share" / "qtr";
    else
        out.error = "no folder for saved files: neither XDG_DATA_HOME nor HOME is set";
    return out;
}

std::string prepareSaveFolder(const fs::path& save)
{
    std::error_code ec;
    if (fs::is_directory(save, ec)) return "";
    fs::create_directories(save, ec);
    if (ec) return "cannot create " + save.string() + ": " + ec.message();
    return "";
}

void setSaveFolder(const fs::path& save) { g_saveFolder = save; }

const fs::path& saveFolder() { return g_saveFolder; }

std::string savePath(const std::string& name)
{
    return g_saveFolder.empty() ? name : (g_saveFolder / name).string();
}
