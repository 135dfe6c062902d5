/*
 * Checks a registry kept in a text file: where the file is looked for, how numbers are read from
 * it, which keys can be opened, and how a key is deleted. The query, open and delete tests plant
 * kStore in a fresh directory and build a store on that file; the delete test then reads the text
 * back to see what was kept. Key and value names match without regard to case. The location test
 * needs no file, only environment variables that are put back afterwards.
 */
#include "RegistryStore.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace qtrcfg::test {
namespace {

// Sets or clears an environment variable for one scope.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name)
    {
        // The old value is copied into a string before the variable changes, because the pointer
        // from getenv may not survive setenv or unsetenv.
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvVar()
    {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    // Empty means the variable was not set, which the destructor restores by unsetting it; a
    // variable set to "" is kept as an empty string.
    std::optional<std::string> old_;
};

TEST(RegistryLocation, FollowsXdgConfigHomeElseHome)
{
    EnvVar home("HOME", "/home/player");
    {
        EnvVar xdg("XDG_CONFIG_HOME", "/tmp/conf");
        EXPECT_EQ(RegistryStore::defaultLocation(), "/tmp/conf/qtr/registry");
    }
    {
        EnvVar xdg("XDG_CONFIG_HOME", "relative/conf"); // not absolute: ignored
        EXPECT_EQ(RegistryStore::defaultLocation(), "/home/player/.config/qtr/registry");
    }
    {
        EnvVar xdg("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(RegistryStore::defaultLocation(), "/home/player/.config/qtr/registry");
    }
}

// Fields are separated by tabs: key path, value name, value. The lines mix CRLF with LF and spell
// the same key in two cases, and the last one has four fields, so it fits no value.
const char* const kStore =
    "# planted by a test\r\n"
    "Software\\Lanternfold Works\\Veilmoor Cogsaga\tGWindowMode\t1\r\n"
    "SOFTWARE\\lanternfold works\\veilmoor cogsaga\tGUseTimer\t0x10\n"
    "Software\\Lanternfold Works\\Veilmoor Cogsaga\tBig\t4294967295\n"
    "Software\\Lanternfold Works\\Veilmoor Cogsaga\tTooBig\t4294967296\n"
    "Software\\Lanternfold Works\\Veilmoor Cogsaga\tWords\tyes\n"
    "Software\\Lanternfold Works\\Veilmoor Cogsaga\tNegative\t-1\n"
    "Software\\Lanternfold Works\\Veilmoor Cogsaga\tEmpty\t\n"
    "Software\\Lanternfold Works\\Veilmoor Cogsaga\tTwice\t1\n"
    "Software\\Lanternfold Works\\Veilmoor Cogsaga\tTwice\t2\n"
    "Software\\Lanternfold Works\\Veilmoor Cogsaga\\Sub\tInner\t5\n"
    "Software\\Lanternfold Works\n"
    "Software\\Lanternfold Works\\Other Game\tGWindowMode\t1\n"
    "not\ta value line at all\t1\t2\n";

struct QueryCase {
    const char* name;
    bool found;
    std::uint32_t value;
};

TEST(RegistryQuery, ReadsFourByteValuesByName)
{
    TempDir dir;
    writeText(dir / "registry", kStore);
    RegistryStore store(dir / "registry");
    std::optional<RegistryKey> key = store.openKey("Software\\Lanternfold Works\\Veilmoor Cogsaga");
    ASSERT_TRUE(key);

    // 0x10 is read as hexadecimal, 16. 4294967295 is the largest value that fits 32 bits, so one
    // more is not found rather than wrapped to 0. Of the two "Twice" lines the later wins, and
    // "Inner" belongs to the subkey, not to this key.
    const QueryCase cases[] = {
        {"GWindowMode", true, 1},
        {"gusetimer", true, 16},
        {"Big", true, 4294967295u},
        {"TooBig", false, 0},
        {"Words", false, 0},
        {"Negative", false, 0},
        {"Empty", false, 0},
        {"Twice", true, 2},
        {"Inner", false, 0},
        {"CKX05CompatKeyBind", false, 0},
    };
    for (const QueryCase& c : cases) {
        std::uint32_t value = 0;
        EXPECT_EQ(RegistryStore::queryDword(*key, c.name, value), c.found) << c.name;
        if (c.found) {
            EXPECT_EQ(value, c.value) << c.name;
        }
    }

    RegistryStore::closeKey(*key);
    std::uint32_t value = 0;
    // The optional still holds the key object after closing, so it is the query itself that has to
    // refuse it.
    EXPECT_FALSE(RegistryStore::queryDword(*key, "GWindowMode", value)) << "closed key";
}

TEST(RegistryOpen, FindsOnlyKeysThatAreThere)
{
    TempDir dir;
    RegistryStore missingStore(dir / "registry");
    EXPECT_FALSE(missingStore.openKey("Software\\Lanternfold Works"));

    writeText(dir / "registry", kStore);
    RegistryStore store(dir / "registry");
    EXPECT_TRUE(store.openKey("Software\\Lanternfold Works")) << "a key declared without values";
    EXPECT_TRUE(store.openKey("Software")) << "a parent of stored keys";
    // A parent must match whole path parts: "Lanternfold" is only the beginning of "Lanternfold
    // Works".
    EXPECT_FALSE(store.openKey("Software\\Lanternfold"));
    EXPECT_FALSE(store.openKey("Software\\Lanternfold Works\\Nothing"));
    EXPECT_FALSE(store.openKey(""));
}

TEST(RegistryDelete, RemovesTheKeyAndItsSubkeysOnly)
{
    TempDir dir;
    writeText(dir / "registry", kStore);
    RegistryStore store(dir / "registry");

    ASSERT_TRUE(store.deleteKey("software\\LANTERNFOLD WORKS\\Veilmoor Cogsaga"));

    // Kept lines stay in order, even the one that is no value, but the comment's CRLF comes back
    // as LF.
    EXPECT_EQ(readText(dir / "registry"),
        "# planted by a test\n"
        "Software\\Lanternfold Works\n"
        "Software\\Lanternfold Works\\Other Game\tGWindowMode\t1\n"
        "not\ta value line at all\t1\t2\n");
    EXPECT_FALSE(store.openKey("Software\\Lanternfold Works\\Veilmoor Cogsaga"));
    EXPECT_FALSE(store.openKey("Software\\Lanternfold Works\\Veilmoor Cogsaga\\Sub"));
    EXPECT_TRUE(store.openKey("Software\\Lanternfold Works"));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"registry"});

    // A delete that finds nothing must leave the file's bytes as they were.
    const std::string before = readText(dir / "registry");
    EXPECT_FALSE(store.deleteKey("Software\\Lanternfold Works\\Veilmoor Cogsaga")) << "already gone";
    EXPECT_EQ(readText(dir / "registry"), before);
    RegistryStore missingStore(dir / "none");
    EXPECT_FALSE(missingStore.deleteKey("Software"));
}

} // namespace
} // namespace qtrcfg::test
