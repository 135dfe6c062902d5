/*
 * Gives a test its own working directory and removes it afterwards, with helpers that link data in
 * and read or write whole files. The working directory belongs to the whole process, so nested
 * objects must go in reverse order, as scopes make them do.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qtr-test-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so `pattern` then holds the real path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(dir);
}

TempDir::~TempDir()
{
    // The error code overloads keep the destructor from throwing.
    std::error_code ec;
    std::filesystem::current_path(previous, ec);
    // A test may have taken rights away from the directory; without them its entries could not be
    // deleted.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir, ec);
}

void TempDir::linkGameData() const
{
    for (const char* sub : {"s", "img", "sfx", "bgm"}) {
        const std::filesystem::path data = std::filesystem::path(QTR_RUN_DIR) / sub;
        std::error_code ec;
        // Folders that do not exist are skipped, and a failed link is ignored, unlike in linkIn(),
        // which throws.
        if (std::filesystem::exists(data)) std::filesystem::create_directory_symlink(data, dir / sub, ec);
    }
}

std::string TempDir::linkIn(const std::filesystem::path& source, const std::string& name) const
{
    const std::filesystem::path link = dir / name;
    if (std::filesystem::is_directory(source)) std::filesystem::create_directory_symlink(source, link);
    else std::filesystem::create_symlink(source, link);
    return name;
}

std::vector<uint8_t> readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty result, just as an empty file does; readText()
    // behaves the same.
    return {std::istreambuf_iterator<char>(in), {}};
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
