// keys.cfg: the players' own keys over the layout, refused lines reported.
#include "shell/KeyBindings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Kit.h"
#include "shell/FrameState.h"
#include "shell/Settings.h"

namespace {

// Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives "",
// the same as an empty one.
std::string readAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

TEST(KeyNames, SdlNamesBothWays)
{
    struct Case {
        int code;
        const char* name;
    } cases[] = {{30, "A"}, {54, "Right Shift"}, {156, "Keypad Enter"}, {28, "Return"}, {205, "Right"}, {3, "2"}};
    for (const Case& c : cases) {
        EXPECT_EQ(keyNameOf(c.code), c.name);
        EXPECT_EQ(KeyCodeOfName(c.name), c.code) << c.name;
    }
    // Names are found whatever their case, while keyNameOf gives back one fixed spelling. Unknown
    // and empty names both give -1.
    EXPECT_EQ(KeyCodeOfName("right shift"), 54);
    EXPECT_EQ(KeyCodeOfName("NoSuchKey"), -1);
    EXPECT_EQ(KeyCodeOfName(""), -1);
}

TEST(KeysFile, ReadsWhatItCanAndSaysWhatItCannot)
{
    const KeyTable defaults = defaultKeyTable(false);
    struct Case {
        const char* text;
        // player 1's FireA and FireB, player 2's Up afterwards
        int fireA, fireB, p2up;
        std::vector<std::string> said; // pieces of the messages, in order
    } cases[] = {
        {"", 30, 31, 200, {}},
        {"# comment\n\np1.fireA = Z\r\np2.up=W\n", 44, 31, 17, {}},
        {"p1.fireA=S\np1.fireB=A\n", 31, 30, 200, {}}, // a swap is fine
        {"p3.fireA=Z\n", 30, 31, 200, {"line 1: unknown action \"p3.fireA\""}},
        {"p1.fireA=Hyperspace\n", 30, 31, 200, {"line 1: unknown key \"Hyperspace\" for p1.fireA"}},
        {"p1.fireA=Z\np1.fireA=X\n", 44, 31, 200, {"line 2: p1.fireA given again"}},
        {"p1.fireA=Z\np1.fireB=Z\n", 44, 31, 200, {"line 2: key \"Z\" is already p1.fireA's; p1.fireB keeps"}},
        {"p1.fireA=S\n", 30, 31, 200, {"line 1: key \"S\" is already p1.fireB's; p1.fireA keeps"}},
        {"p2.up=Up\np1.fireA=Up\n", 30, 31, 200, {"line 2: key \"Up\" is already p2.up's"}},
        {"junk\np1.fireB=\n", 30, 31, 200, {"line 1: no \"action=key\"", "line 2: unknown key \"\""}},
    };
    // In the expected codes 30 is A, 31 is S, 44 is Z, 17 is W and 200 is Up. A refused line
    // leaves its action at the earlier value, and the other lines still count.
    for (const auto& c : cases) {
        std::vector<std::string> said;
        const KeyTable t = parseKeyTable(c.text, defaults, &said);
        EXPECT_EQ(t.code[0][BtnFireA], c.fireA) << c.text;
        EXPECT_EQ(t.code[0][BtnFireB], c.fireB) << c.text;
        EXPECT_EQ(t.code[1][BtnUp], c.p2up) << c.text;
        // The count has to match exactly, so an extra message fails as well. The test must stop
        // here on a difference, because the loop below uses the same index for both lists.
        ASSERT_EQ(said.size(), c.said.size()) << c.text;
        for (size_t i = 0; i < said.size(); ++i)
            EXPECT_NE(said[i].find(c.said[i]), std::string::npos) << said[i];
        // Whatever the file, no key serves two actions.
        for (int a = 0; a < 2 * kButtonCount; ++a)
            EXPECT_EQ(keyUser(t, t.code[a / kButtonCount][a % kButtonCount], a), -1) << c.text;
    }
}

// The settings, keys and log files are opened by bare name, so each test runs with a scratch
// folder as its current directory. The process id in the folder's name keeps test programs running
// side by side apart.
class KeysFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() / ("qtr_keys_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        settings = Settings{};
        std::memset(keyboardState, 0, sizeof keyboardState);
    }
    void TearDown() override
    {
        inputSet.reset();
        // The process leaves the scratch folder before it is removed. The error_code form keeps a
        // failed removal from throwing out of TearDown.
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::filesystem::path old_, dir_;
};

TEST_F(KeysFileOnDisk, SavedKeysReachThePlayerRecordsAndQtrCfgStaysAsItIs)
{
    saveSettings();
    const std::string cfgBefore = readAll("qtr.cfg");
    // Without this check, a qtr.cfg missing both before and after would pass as unchanged.
    ASSERT_FALSE(cfgBefore.empty());

    KeyTable t = defaultKeyTable(false);
    t.code[0][BtnFireA] = KeyCodeOfName("J");
    t.code[1][BtnStart] = KeyCodeOfName("Space");
    ASSERT_TRUE(saveKeyTable(t, false));
    // Only the two keys that differ from the default layout are written, each as one line.
    EXPECT_EQ(readAll("keys.cfg"), "p1.fireA=J\np2.start=Space\n");
    EXPECT_EQ(readAll("qtr.cfg"), cfgBefore);

    // The player records take their keys when setUpInput runs, so it is called again after every
    // change to keys.cfg.
    setUpInput();
    EXPECT_EQ(playerInput(0)->keyCode[BtnFireA], KeyCodeOfName("J"));
    keyboardState[KeyCodeOfName("J")] = 0x80;
    keyboardState[KeyCodeOfName("A")] = 0x80; // the old key does nothing now
    updateInput(0);
    EXPECT_EQ(playerInput(0)->held[BtnFireA], 1);
    EXPECT_EQ(playerInput(0)->held[BtnLeft], 0);
    EXPECT_EQ(readButtonBits(1), 0u);

    // A bad line is logged and the rest still applies.
    std::ofstream("keys.cfg") << "p1.fireA=J\np9.left=K\n";
    setUpInput();
    EXPECT_EQ(playerInput(0)->keyCode[BtnFireA], KeyCodeOfName("J"));
    EXPECT_NE(readAll("AppLog.txt").find("keys.cfg line 2: unknown action \"p9.left\""), std::string::npos);

    // Junk: binary bytes, and a file too long to be keys.cfg.
    std::filesystem::remove("AppLog.txt");
    // The log was just removed, so the message looked for below can only come from this junk.
    std::string junk(20000, '\0');
    // 37 is odd, so every run of 256 bytes holds each byte value once, zero and line feed
    // included. The 20000 bytes contain 78 line feeds, enough bad lines for the log to cut its
    // list short.
    for (size_t i = 0; i < junk.size(); ++i) junk[i] = static_cast<char>((i * 37) % 256);
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // setUpInput reads it.
    std::ofstream("keys.cfg", std::ios::binary) << junk;
    setUpInput();
    EXPECT_EQ(playerInput(0)->keyCode[BtnFireA], KeyCodeOfName("A"));
    EXPECT_NE(readAll("AppLog.txt").find("more lines skipped"), std::string::npos);
    // Read as text this would be one long comment and do no harm, so the log message shows that
    // the length alone gets the file refused.
    std::ofstream("keys.cfg", std::ios::binary) << std::string(200000, '#');
    setUpInput();
    EXPECT_EQ(playerInput(0)->keyCode[BtnFireA], KeyCodeOfName("A"));
    EXPECT_NE(readAll("AppLog.txt").find("the default keys are used"), std::string::npos);
}

} // namespace
