/*
 * Checks how the 32-byte head of a configuration file is read, replaced and looked for, using real
 * files in a temporary directory. The write tests put a known pattern over files of several
 * lengths, then compare every byte and the directory listing. The error tests use directories and
 * missing parents in place of the file. Calls report success or failure through their result, and
 * what they found through reference arguments.
 */
#include "ConfigFile.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace qtrcfg::test {
namespace {

// Byte i is 0xA0 + i, so the values run from 0xA0 to 0xBF. The old content in the tests below
// stays under that range, so a byte shows which side it came from.
ConfigBytes pattern()
{
    ConfigBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(0xA0 + i);
    return bytes;
}

struct HeadCase {
    const char* name;
    int existingSize; // -1: no file
    std::size_t expectedSize;
};

// GoogleTest prints a parameter through this operator, so a failure shows the case's name instead
// of its raw bytes.
std::ostream& operator<<(std::ostream& out, const HeadCase& c)
{
    return out << c.name;
}

class WriteHead : public ::testing::TestWithParam<HeadCase> {};

TEST_P(WriteHead, ReplacesTheFirst32BytesAndKeepsTheRest)
{
    const HeadCase& c = GetParam();
    TempDir dir;
    const auto file = dir / "qtr.cfg";
    Bytes before;
    // Old bytes count up from 1 to at most 40, so none equals a pattern byte.
    for (int i = 0; i < c.existingSize; ++i)
        before.push_back(static_cast<std::uint8_t>(i + 1));
    // A size of -1 leaves the file absent, while 0 creates an empty one.
    if (c.existingSize >= 0)
        writeBytes(file, before);

    ASSERT_TRUE(writeConfigHead(file, pattern()));

    Bytes after = readBytes(file);
    // The size has to be right before the loop: before[i] is read only from byte 32 on, which
    // exists only where the old file was longer.
    ASSERT_EQ(after.size(), c.expectedSize);
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i], i < 32 ? pattern()[i] : before[i]) << "byte " << i;
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"qtr.cfg"}) << "a temporary file was left";
}

// The expected size is the larger of 32 and the old size: 5 grows to 32, 40 stays 40.
INSTANTIATE_TEST_SUITE_P(Sizes, WriteHead,
    ::testing::Values(HeadCase{"missing", -1, 32}, HeadCase{"empty", 0, 32},
        HeadCase{"short", 5, 32}, HeadCase{"exact", 32, 32},
        HeadCase{"longer", 40, 40}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadHead, ReadsAtMost32BytesAndSaysHowMany)
{
    TempDir dir;
    const auto file = dir / "qtr.cfg";
    writeBytes(file, {7, 8, 9});
    ConfigBytes bytes;
    // The buffer and the count start with values the call would not produce here, so bytes it left
    // alone and a count it failed to set would both show.
    bytes.fill(0x55);
    std::size_t count = 99;
    ASSERT_TRUE(readConfigHead(file, bytes, count));
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(bytes[0], 7);
    EXPECT_EQ(bytes[2], 9);
    EXPECT_EQ(bytes[3], 0x55) << "bytes the file lacks are left alone";

    writeBytes(file, Bytes(100, 1));
    ASSERT_TRUE(readConfigHead(file, bytes, count));
    EXPECT_EQ(count, 32u);
}

TEST(ConfigFileErrors, NameTheFileAndLeaveNothingBehind)
{
    TempDir dir;
    // A directory where the file should be: it exists, but cannot be read
    // or replaced.
    const auto asDirectory = dir / "qtr.cfg";
    std::filesystem::create_directory(asDirectory);
    ConfigBytes bytes{};
    std::size_t count = 0;
    Result read = readConfigHead(asDirectory, bytes, count);
    EXPECT_FALSE(read);
    EXPECT_NE(read.message.find("qtr.cfg"), std::string::npos) << read.message;
    // Neither call may turn the directory into a file; the write has to fail with the old entry
    // still in place.
    Result written = writeConfigHead(asDirectory, pattern());
    EXPECT_FALSE(written);
    EXPECT_TRUE(std::filesystem::is_directory(asDirectory));

    // A directory that is not there.
    const auto nowhere = dir / "missing" / "qtr.cfg";
    EXPECT_FALSE(readConfigHead(nowhere, bytes, count));
    EXPECT_FALSE(writeConfigHead(nowhere, pattern()));
    // Only the directory made above is listed, so the failed write created no parent directory and
    // no temporary file.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"qtr.cfg"});
}

TEST(ConfigFileErrors, ExistenceTestTellsMissingFromUnreachable)
{
    TempDir dir;
    // It starts as true so that the false below must come from the call.
    bool exists = true;
    ASSERT_TRUE(configFileExists(dir / "qtr.cfg", exists));
    EXPECT_FALSE(exists);
    writeBytes(dir / "qtr.cfg", {1});
    ASSERT_TRUE(configFileExists(dir / "qtr.cfg", exists));
    EXPECT_TRUE(exists);
    // A plain file used as a directory is neither there nor missing.
    EXPECT_FALSE(configFileExists(dir / "qtr.cfg" / "qtr.cfg", exists));
}

TEST(ConfigFileReplace, KeepsPermissionsAndFollowsASymbolicLink)
{
    TempDir dir;
    const auto real = dir / "real.cfg";
    const auto link = dir / "qtr.cfg";
    writeBytes(real, Bytes(32, 0));
    ::chmod(real.c_str(), 0640);
    // The link's target is relative, so it is resolved from the link's own directory.
    std::filesystem::create_symlink("real.cfg", link);

    ASSERT_TRUE(writeConfigHead(link, pattern()));

    EXPECT_TRUE(std::filesystem::is_symlink(link));
    const ConfigBytes expected = pattern();
    EXPECT_EQ(readBytes(real), Bytes(expected.begin(), expected.end()));
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions, which must still be 0640 after
    // the write.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

} // namespace
} // namespace qtrcfg::test
