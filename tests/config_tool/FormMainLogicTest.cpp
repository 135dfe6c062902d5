/*
 * Drives the settings dialog's logic without any window. A test prepares qtr.cfg, lang.cfg or a
 * text file standing for the registry in a temporary directory, calls formLoad() and looks at the
 * boxes, the language and the files. Ticking a box changes memory only, and commandOK() writes the
 * result. formLoad() itself writes in two cases: when there is no qtr.cfg, and when settings under
 * an old registry key are carried over. The error tests put a directory where the file should be.
 */
#include "FormMainLogic.hpp"
#include "TempDir.hpp"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace qtrcfg::test {
namespace {

// The store file holds one value per line as key path, tab, name, tab, number. This is the path
// part, with single backslashes once the string is compiled.
const char* const kOldKeyLine = "Software\\Lanternfold Works\\Veilmoor Cogsaga";

class FormMainLogicTest : public ::testing::Test {
protected:
    // Only a path: no file exists until a test or the logic under test writes it.
    std::filesystem::path cfg() const { return dir / "qtr.cfg"; }
    std::filesystem::path storeFile() const { return dir / "registry"; }

    // The boxes are listed in the order of the bytes they stand for: 0 window mode, 1 timer, 2 key
    // layout, 3 32-bit colour.
    std::array<bool, 4> boxes(const FormMainLogic& logic) const
    {
        return {logic.checked(CheckWinMode), logic.checked(CheckTimerMethod),
            logic.checked(CheckKeyKXCompat), logic.checked(Check32bpp)};
    }

    TempDir dir;
};

TEST_F(FormMainLogicTest, FirstRunCreatesTheToolsDefaultsWithAllBoxesClear)
{
    // The store's file does not exist, so formLoad() gets a registry with nothing in it, and must
    // neither fail nor create the file.
    RegistryStore store(storeFile());
    FormMainLogic logic(cfg());
    ASSERT_TRUE(logic.formLoad(&store));

    EXPECT_EQ(readBytes(cfg()), toolDefaults());
    EXPECT_EQ(boxes(logic), (std::array<bool, 4>{false, false, false, false}));
    EXPECT_EQ(logic.selectedEntry(), 0);
    EXPECT_TRUE(logic.frameVisible(0));
    EXPECT_FALSE(logic.frameVisible(1));
    EXPECT_FALSE(std::filesystem::exists(storeFile())) << "no store is made when there is none";
}

TEST_F(FormMainLogicTest, LanguageFromItsFileOrTheLocale)
{
    // LC_ALL belongs to the whole process, so it is put back at the end. The text is copied
    // because setenv may invalidate the pointer getenv returned.
    const char* old = std::getenv("LC_ALL");
    const std::string saved = old ? old : "";
    struct Case {
        const char* file; // null: no lang.cfg
        const char* locale;
        Language expected;
    } cases[] = {
        {nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, "C.UTF-8", Language::English},
        {"en\n", "ja_JP.UTF-8", Language::English},
        {"ja", "C", Language::Japanese},
        {"??\n", "ja_JP", Language::Japanese},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file ? c.file : "no file") + " " + c.locale);
        // commandOK() wrote lang.cfg in the pass before, which would otherwise decide the language
        // of this one.
        std::filesystem::remove(dir / "lang.cfg");
        if (c.file) writeBytes(dir / "lang.cfg", Bytes(c.file, c.file + std::strlen(c.file)));
        setenv("LC_ALL", c.locale, 1);
        FormMainLogic logic(cfg());
        ASSERT_TRUE(logic.formLoad(nullptr));
        EXPECT_EQ(logic.language, c.expected);
        // OK writes the language in use even when the file was missing or unreadable, and adds the
        // line end that the "ja" case lacked.
        ASSERT_TRUE(logic.commandOK());
        EXPECT_EQ(readBytes(dir / "lang.cfg"),
            c.expected == Language::Japanese ? (Bytes{'j', 'a', '\n'}) : (Bytes{'e', 'n', '\n'}));
        EXPECT_EQ(readBytes(cfg()).size(), 32u);
    }
    // A variable that was unset is removed again rather than set to an empty string, which is a
    // different state.
    if (old) setenv("LC_ALL", saved.c_str(), 1);
    else unsetenv("LC_ALL");
}

// Ticking or clearing one box and pressing OK changes that byte alone.
TEST_F(FormMainLogicTest, OkChangesOnlyTheByteOfTheBoxThatChanged)
{
    // The box number doubles as the byte's offset in the file, which the cast and the index below
    // rely on.
    for (int box = 0; box < kCheckBoxCount; ++box) {
        SCOPED_TRACE(box);
        // Each pass starts from the same content again, since the last one saved a changed byte.
        writeBytes(cfg(), gameWritten());
        FormMainLogic logic(cfg());
        ASSERT_TRUE(logic.formLoad(nullptr));
        EXPECT_EQ(boxes(logic), (std::array<bool, 4>{false, false, false, true}));

        const auto which = static_cast<CheckBox>(box);
        logic.setChecked(which, !logic.checked(which));
        // Not yet saved: as Cancel would leave it.
        EXPECT_EQ(readBytes(cfg()), gameWritten());
        ASSERT_TRUE(logic.commandOK());

        Bytes expected = gameWritten();
        // Flipping the lowest bit turns 0 into 1 for boxes 0 to 2, and 1 into 0 for box 3, which
        // starts ticked.
        expected[static_cast<std::size_t>(box)] ^= 1;
        EXPECT_EQ(readBytes(cfg()), expected);
    }
}

TEST_F(FormMainLogicTest, AnyNonzeroByteTicksItsBoxAndIsSavedAsOne)
{
    // The values have different bits set; 0xFF and 0x80 would also be negative as signed bytes.
    // Byte 2 stays clear as the counterexample.
    Bytes file = gameWritten();
    file[0] = 2;
    file[1] = 0xFF;
    file[3] = 0x80;
    writeBytes(cfg(), file);
    FormMainLogic logic(cfg());
    ASSERT_TRUE(logic.formLoad(nullptr));
    EXPECT_EQ(boxes(logic), (std::array<bool, 4>{true, true, false, true}));
    ASSERT_TRUE(logic.commandOK());
    // No box was touched, yet saving rewrites each ticked byte as 1, so 2, 0xFF and 0x80 are not
    // kept.
    file[0] = 1;
    file[1] = 1;
    file[3] = 1;
    EXPECT_EQ(readBytes(cfg()), file);
}

TEST_F(FormMainLogicTest, ShortFileTakesDefaultsForWhatItLacksAndOkWritesAll32)
{
    // The sizes run from an empty file to one byte short. With size 3, bytes 0 to 2 come from the
    // file and byte 3 onwards from the defaults.
    for (std::size_t size : {0u, 3u, 7u, 31u}) {
        SCOPED_TRACE(size);
        Bytes file = gameWritten();
        file.resize(size);
        writeBytes(cfg(), file);
        FormMainLogic logic(cfg());
        ASSERT_TRUE(logic.formLoad(nullptr));
        EXPECT_EQ(readBytes(cfg()), file) << "opening alone does not write";

        // Start from the defaults and lay the bytes the file does have over them. The same mix
        // must be in memory after loading and in the file after OK.
        Bytes expected = toolDefaults();
        for (std::size_t i = 0; i < size; ++i)
            expected[i] = file[i];
        for (std::size_t i = 0; i < 32; ++i)
            EXPECT_EQ(logic.configBytes[i], expected[i]) << "byte " << i;

        ASSERT_TRUE(logic.commandOK());
        EXPECT_EQ(readBytes(cfg()), expected);
    }
}

TEST_F(FormMainLogicTest, OkKeepsWhatALongerFileHoldsPastByte31)
{
    Bytes file = gameWritten();
    // Eight more bytes make the file 40 long. They lie past the 32 bytes that configBytes holds,
    // so saving has to leave them in place.
    for (int i = 0; i < 8; ++i)
        file.push_back(static_cast<std::uint8_t>(0xE0 + i));
    writeBytes(cfg(), file);
    FormMainLogic logic(cfg());
    ASSERT_TRUE(logic.formLoad(nullptr));
    logic.setChecked(CheckTimerMethod, true);
    ASSERT_TRUE(logic.commandOK());
    file[1] = 1;
    EXPECT_EQ(readBytes(cfg()), file);
}

// One old registry state and what formLoad() must make of it. The values text is split at its line
// ends, and each piece is appended to the old key's path.
struct MigrationCase {
    const char* name;
    const char* values;           // lines after the key path, as "\tNAME\tNUMBER"
    bool gameFile;                // a game-written qtr.cfg is there beforehand
    std::array<bool, 3> expected; // window mode, timer, key layout
};

std::ostream& operator<<(std::ostream& out, const MigrationCase& c)
{
    return out << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class Migration : public FormMainLogicTest, public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(Migration, OldKeyIsCarriedIntoBytes0To2AndThenRemoved)
{
    const MigrationCase& c = GetParam();
    // A value in the parent key, which must still be there after the old key has been deleted.
    std::string store = "Software\\Lanternfold Works\tKeep\t7\n";
    std::string values = c.values;
    std::size_t start = 0;
    // The last line has no line end, so find() returns npos there; substr() then takes the rest
    // and start is moved to the end, which stops the loop.
    while (start < values.size()) {
        std::size_t end = values.find('\n', start);
        store += kOldKeyLine + values.substr(start, end - start) + "\n";
        start = end == std::string::npos ? values.size() : end + 1;
    }
    // The path alone on a line makes a key that exists but holds no values, which still counts as
    // something to carry over.
    if (values.empty())
        store += std::string(kOldKeyLine) + "\n";
    writeText(storeFile(), store);
    if (c.gameFile)
        writeBytes(cfg(), gameWritten());

    RegistryStore registry(storeFile());
    FormMainLogic logic(cfg());
    ASSERT_TRUE(logic.formLoad(&registry));
    EXPECT_TRUE(logic.registryWarning.empty()) << logic.registryWarning;

    EXPECT_EQ(logic.checked(CheckWinMode), c.expected[0]);
    EXPECT_EQ(logic.checked(CheckTimerMethod), c.expected[1]);
    EXPECT_EQ(logic.checked(CheckKeyKXCompat), c.expected[2]);
    // The registry wins for bytes 0 to 2, also where it clears a byte. The other bytes come from
    // the file, or from the tool's defaults if there was none.
    Bytes expected = c.gameFile ? gameWritten() : toolDefaults();
    for (std::size_t i = 0; i < 3; ++i)
        expected[i] = c.expected[i] ? 1 : 0;
    EXPECT_EQ(readBytes(cfg()), expected);
    // Byte 3 is set in the game's file and clear in the defaults, so this box is ticked exactly
    // when the file was there.
    EXPECT_EQ(logic.checked(Check32bpp), c.gameFile) << "byte 3 is kept";

    EXPECT_FALSE(registry.openKey(kOldKeyLine)) << "the old key is deleted";
    EXPECT_EQ(readText(storeFile()), "Software\\Lanternfold Works\tKeep\t7\n") << "its parent stays";

    // The next start finds nothing more to carry over.
    FormMainLogic again(cfg());
    // The same registry object is used again. With the key gone, a second load must leave the file
    // as the first one wrote it.
    ASSERT_TRUE(again.formLoad(&registry));
    EXPECT_EQ(readBytes(cfg()), expected);
}

// "yes" is no number and reads as 0, 2 counts as ticked because it is not zero, and a value that
// is absent reads as 0. A key with no values therefore clears all three boxes.
INSTANTIATE_TEST_SUITE_P(
    Values, Migration,
    ::testing::Values(
        MigrationCase{"AllSetNoFile", "\tGWindowMode\t1\n\tGUseTimer\t1\n\tCKX05CompatKeyBind\t1", false,
            {true, true, true}},
        MigrationCase{"MixedOverGameFile", "\tGWindowMode\t1\n\tGUseTimer\t0\n\tCKX05CompatKeyBind\t1", true,
            {true, false, true}},
        MigrationCase{"ClearsWhatTheFileHad", "\tGWindowMode\t0\n\tGUseTimer\t0\n\tCKX05CompatKeyBind\t0",
            true, {false, false, false}},
        MigrationCase{"UnreadableValuesCountAsClear", "\tGWindowMode\tyes\n\tGUseTimer\t2", true,
            {false, true, false}},
        MigrationCase{"KeyWithoutValues", "", false, {false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormMainLogicTest, OldKeyStaysWhenTheFileCannotTakeItsValues)
{
    const std::string store = std::string(kOldKeyLine) + "\tGWindowMode\t1\n";
    writeText(storeFile(), store);
    // The key may be deleted only after its values are in qtr.cfg. As that write cannot succeed
    // here, the store must keep its exact text, or the settings would be lost.
    std::filesystem::create_directory(cfg()); // a qtr.cfg that cannot be written

    RegistryStore registry(storeFile());
    FormMainLogic logic(cfg());
    Result loaded = logic.formLoad(&registry);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.message.find("qtr.cfg"), std::string::npos) << loaded.message;
    EXPECT_EQ(readText(storeFile()), store);
}

TEST_F(FormMainLogicTest, FileErrorsEndTheLoadWithAMessage)
{
    // qtr.cfg is a directory: it exists but cannot be read.
    std::filesystem::create_directory(cfg());
    FormMainLogic unreadable(cfg());
    Result r = unreadable.formLoad(nullptr);
    EXPECT_FALSE(r);
    EXPECT_NE(r.message.find("qtr.cfg"), std::string::npos) << r.message;

    // Its directory is missing: it cannot be created.
    FormMainLogic uncreatable(dir / "missing" / "qtr.cfg");
    EXPECT_FALSE(uncreatable.formLoad(nullptr));
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(FormMainLogicTest, OkFailureLeavesTheFileAsItWas)
{
    writeBytes(cfg(), gameWritten());
    FormMainLogic logic(cfg());
    ASSERT_TRUE(logic.formLoad(nullptr));
    logic.setChecked(CheckWinMode, true);
    // The file is replaced by something that cannot be written over.
    std::filesystem::remove(cfg());
    // The swap comes after loading, so only the save can fail.
    std::filesystem::create_directory(cfg());
    EXPECT_FALSE(logic.commandOK());
    EXPECT_TRUE(std::filesystem::is_directory(cfg()));
    // A failed save adds neither lang.cfg nor a temporary file next to qtr.cfg.
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"qtr.cfg"});
}

TEST_F(FormMainLogicTest, ListSelectsOneOfTwoPages)
{
    FormMainLogic logic(cfg());
    // Each step builds on the one before: 2 and -1 name no page and so keep entry 0, and a second
    // click on 1 keeps 1. Exactly one frame is visible after every step.
    const struct {
        int click;
        int selected;
    } steps[] = {{1, 1}, {0, 0}, {2, 0}, {-1, 0}, {1, 1}, {1, 1}};
    for (const auto& step : steps) {
        logic.listClick(step.click);
        EXPECT_EQ(logic.selectedEntry(), step.selected) << "after " << step.click;
        EXPECT_EQ(logic.frameVisible(0), step.selected == 0);
        EXPECT_EQ(logic.frameVisible(1), step.selected == 1);
    }
    // Out-of-range box numbers are ignored rather than indexed.
    logic.setChecked(static_cast<CheckBox>(4), true);
    EXPECT_FALSE(logic.checked(static_cast<CheckBox>(4)));
    EXPECT_FALSE(logic.checked(static_cast<CheckBox>(-1)));
}

TEST(ReadRegistryDword, ZeroWhenTheValueCannotBeRead)
{
    // The key is built by hand and left closed at first. The value 3 is already in it, so the
    // first 0 comes from the open flag and not from a missing name.
    RegistryKey key;
    key.values = {{"GWindowMode", "3"}};
    EXPECT_EQ(FormMainLogic::readRegistryDword(key, "GWindowMode"), 0u) << "key not open";
    key.open = true;
    EXPECT_EQ(FormMainLogic::readRegistryDword(key, "GWindowMode"), 3u);
    EXPECT_EQ(FormMainLogic::readRegistryDword(key, "GUseTimer"), 0u);
}

} // namespace
} // namespace qtrcfg::test
