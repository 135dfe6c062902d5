// qtr: the game. Decides that it takes no command-line options: its data,
// settings and rankings live beside the executable.

#include "app/Game.h"

#include <filesystem>
#include <system_error>

int main(int, char**)
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) std::filesystem::current_path(exe.parent_path(), ec);
    RunOptions options;
    options.record = true;
    return runGame(options);
}
