#include "app/Folders.h"

#include "platform/Kit.h"
#include "platform/LogFile.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// Absolute, without "." parts or a trailing slash, for the log line.
fs::path absoluteFolder(const fs::path& p)
{
    std::error_code ec;
    fs::path a = fs::absolute(p, ec).lexically_normal();
    if (!a.has_filename() && a != a.root_path()) a = a.parent_path();
    return a;
}

} // namespace

std::string enterFolders(const FileLocations& where)
{
    if (!where.error.empty()) return where.error;
    if (std::string error = prepareSaveFolder(where.save); !error.empty()) return error;
    // Absolute before the working directory changes under a relative one.
    const fs::path save = absoluteFolder(where.save);
    const fs::path data = absoluteFolder(where.data);
    std::error_code ec;
    fs::current_path(data, ec);
    if (ec) return "cannot enter " + data.string() + ": " + ec.message();
    // "." (qtr_headless --dir) stays relative, so the paths a run prints
    // (replays) read as they always have.
    setSaveFolder(where.save == "." ? fs::path() : save);
    SetAppLogPath(savePath("AppLog.txt").c_str());
    AppLog(("data folder: " + data.string() + ", save folder: " + save.string()).c_str());
    return "";
}
