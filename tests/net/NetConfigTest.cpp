/*
 * Checks that the network settings read back as they were written, and that damaged text yields
 * the defaults as a whole. Each sample goes through parseNetConfig and then, as a file, through
 * loadNetConfig, and both must agree. Whether AppLog.txt exists tells a damaged file from a
 * missing or good one. The files are named by relative paths, so a TempDir must be created before
 * they are written.
 */
#include "net/NetConfig.h"
#include "support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

TEST(NetConfig, ReadsWhatItWritesAndRefusesDamage)
{
    const NetConfig defaults;
    NetConfig custom;
    custom.hostPort = 7777;
    custom.joinAddress = "192.168.1.20";
    custom.joinPort = 7611;
    struct Case {
        const char* what;
        // A string with its own length, since the binary sample begins with a zero byte. Its 8
        // bytes are three raw ones, the word host and the literal's closing zero.
        std::string bytes;
        bool ok;
        NetConfig expected;
    } cases[] = {
        {"as written", formatNetConfig(custom), true, custom},
        {"lines swapped, windows ends, blank line", "join 192.168.1.20:7611\r\n\r\nhost 7777\r\n", true, custom},
        {"no final line break", "host 7777\njoin 192.168.1.20:7611", true, custom},
        {"empty", "", false, defaults},
        {"host line missing", "join 192.168.1.20:7611\n", false, defaults},
        {"port zero", "host 0\njoin 192.168.1.20:7611\n", false, defaults},
        {"port too large", "host 70000\njoin 192.168.1.20:7611\n", false, defaults},
        {"port with a sign", "host -1\njoin 192.168.1.20:7611\n", false, defaults},
        {"a name, not an address", "host 7777\njoin example.org:7611\n", false, defaults},
        {"octet too large", "host 7777\njoin 192.168.1.256:7611\n", false, defaults},
        {"a path", "host 7777\njoin ../../etc/passwd\n", false, defaults},
        {"unknown line", "host 7777\njoin 192.168.1.20:7611\ncolour red\n", false, defaults},
        {"twice the same line", "host 7777\nhost 7778\njoin 192.168.1.20:7611\n", false, defaults},
        {"binary", std::string("\0\xff\x01host", 8), false, defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NetConfig got;
        EXPECT_EQ(parseNetConfig(c.bytes, got), c.ok);
        // A refused text must not leave half its values behind: with two host lines, the 7777 read
        // first may not remain.
        EXPECT_EQ(got, c.expected);

        // The same bytes as the player's file: a damaged one is logged.
        TempDir dir;
        writeBytes(kNetConfigFile, std::vector<uint8_t>(c.bytes.begin(), c.bytes.end()));
        EXPECT_EQ(loadNetConfig(), c.expected);
        EXPECT_EQ(std::filesystem::exists("AppLog.txt"), !c.ok);
    }
}

TEST(NetConfig, MissingGivesDefaultsQuietlyAndSavingKeepsQtrCfg)
{
    TempDir dir;
    EXPECT_EQ(loadNetConfig(), NetConfig {});
    EXPECT_FALSE(std::filesystem::exists("AppLog.txt"));

    const std::vector<uint8_t> cfg(32, 7);
    writeBytes("qtr.cfg", cfg);
    NetConfig c;
    c.hostPort = 9000;
    c.joinAddress = "10.0.0.2";
    c.joinPort = 9001;
    // A false result stands for success here, as the load that follows returns the saved values.
    EXPECT_FALSE(saveNetConfig(c));
    EXPECT_EQ(loadNetConfig(), c);
    EXPECT_EQ(readBytes("qtr.cfg"), cfg);
    // Written through the atomic writer: no temporary stays behind.
    int files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
    // The two are qtr.cfg and the network settings; a log file would make three.
    EXPECT_EQ(files, 2);
}
