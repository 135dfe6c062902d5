#pragma once
// The files a script may reach, resolved the way the system resolves them
// (one component at a time, no link followed on the way), so a path's text
// and the file it lands on cannot disagree.
//
//   reading   any regular file inside the game's folder. A link is followed
//             only as the first component and only for the game's own data
//             folders (s, img, sfx, bgm), which an installation may place
//             elsewhere; every other link is refused.
//   writing   only under "scriptdata/", a folder of the scripts' own beside
//             the game's writable files, created on demand. Scripts can
//             never touch the programs, s/ or the game's own files.
//             "scriptdata/..." reads from the same folder.
//   refused   absolute paths, "..", empty paths, NUL bytes; anything that
//             is not a regular file (a FIFO is refused, never waited on).
//
// The folder is bounded: at most kScriptDataFiles files and
// kScriptDataBytes bytes; past that, creating or writing fails as on a
// full disk.

#include <cstddef>
#include <string>
#include <string_view>

constexpr const char* kScriptDataName = "scriptdata";
constexpr size_t kScriptDataFiles = 1000;
constexpr size_t kScriptDataBytes = size_t{64} << 20;

// Where the game keeps the files it writes (qtr.cfg, rank.dat, ...).
std::string writableFolder();
// The scripts' own folder, beside them.
std::string scriptDataFolder();

enum class ScriptFileMode { Read, Write, Append, ReadWrite, WriteRead, AppendRead };

// The Lua/C mode text ("r", "w+b", ...) as a ScriptFileMode; false when
// the text is not one of them.
bool scriptFileMode(const char* text, ScriptFileMode& mode);

// Opens `path` for a script with `mode`, '\' read as '/'. Returns a
// descriptor (close-on-exec, blocking) or -1 with errno set: ENOENT for a
// refused path, ENOSPC when the scripts' folder is full. A "Write" mode
// truncates, as fopen does.
int openScriptFile(std::string_view path, ScriptFileMode mode);

// A name under which `fd` opens again as the same file.
std::string descriptorPath(int fd);

// The scripts' folder usage is counted again at the next write (a new
// host: the player may have emptied the folder meanwhile).
void recountScriptData();
// Takes `bytes` from the folder's budget; false (nothing taken) when they
// do not fit.
bool chargeScriptData(size_t bytes);

// Holds the descriptor of a file a script named for one of the engine's
// loaders; path() names it for a loader that opens by name, "" when the
// script's path was refused.
class ScriptReadable {
public:
    explicit ScriptReadable(std::string_view path);
    ~ScriptReadable();
    ScriptReadable(const ScriptReadable&) = delete;
    ScriptReadable& operator=(const ScriptReadable&) = delete;
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    std::string path_;
};
