#pragma once
// A fresh temporary directory that the test works in; the previous working
// directory comes back when it goes out of scope.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return dir; }
    // Link the run directory's game data (s/, img/, sfx/, bgm/, where they
    // exist) into this directory, so the real game can start here.
    void linkGameData() const;
    std::string file(const std::string& name) const { return (dir / name).string(); }
    // Link `source` (a file or a folder) into this directory as `name` and
    // return `name`. Scripts loaded through it get a short chunk name that
    // does not depend on where the source tree lives: Lua shortens long
    // chunk names in its messages.
    std::string linkIn(const std::filesystem::path& source, const std::string& name) const;

private:
    std::filesystem::path dir;
    std::filesystem::path previous;
};

std::vector<uint8_t> readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::string readText(const std::string& path);
