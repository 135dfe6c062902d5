// A full disk: saves that fail say why, and the game does not end as if
// all were well. The game's folder is a tiny file system made for the test.

#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/mount.h>

namespace {

// A tmpfs of 64 KiB mounted on `where`, unmounted on every way out.
class SmallDisk {
public:
    explicit SmallDisk(const std::string& where) : where_(where)
    {
        std::filesystem::create_directory(where_);
        mounted_ = ::mount("qtr-full-disk", where_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") == 0;
        if (!mounted_) error_ = std::strerror(errno);
    }
    ~SmallDisk()
    {
        if (mounted_) ::umount2(where_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const std::string& error() const { return error_; }

private:
    std::string where_;
    bool mounted_ = false;
    std::string error_;
};

TEST(FullDisk, AFailedSaveSaysWhyAndTheGameDoesNotEndQuietly)
{
    TempDir dir;
    SmallDisk disk("game");
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << disk.error() << "): full-disk test skipped";
    for (const char* sub : {"s", "img", "sfx", "bgm"})
        std::filesystem::create_directory_symlink(std::filesystem::path(QTR_RUN_DIR) / sub, dir.path() / "game" / sub);
    // The game starts with its files in place, then the disk fills up. A
    // rank.dat that already holds the tables is not written again, so the
    // one to save must be new: the old file is gone before the disk fills.
    {
        auto r = runHeadless({"--dir", "game", "--frames", "2", "--no-render"});
        ASSERT_EQ(r.status, 0) << r.err;
    }
    std::filesystem::remove("game/rank.dat");
    {
        std::ofstream filler("game/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size()) && filler.flush()) {}
    }
    auto r = runHeadless({"--dir", "game", "--frames", "2", "--no-render"});
    EXPECT_EQ(r.status, 5) << r.err;
    EXPECT_NE(r.err.find("cannot write rank.dat: No space left on device"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists("game/rank.dat")) << "no half-written file";
    std::filesystem::remove("game/filler");
}

} // namespace
