// Which folders the game reads its data from and writes the player's files
// to: a portable copy, an installed tree, and the environment's say.

#include "shell/FileLocations.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A folder tree in the scratch directory: "game" with or without s/, and
// "share" as the installed data with or without s/.
struct Tree {
    fs::path top = fs::current_path();
    fs::path game = top / "game";
    fs::path share = top / "share";
    Tree(bool gameHasScripts, bool shareHasScripts)
    {
        fs::create_directories(game);
        fs::create_directories(share);
        if (gameHasScripts) fs::create_directory(game / "s");
        if (shareHasScripts) fs::create_directory(share / "s");
    }
};

} // namespace

TEST(FileLocations, ChoiceTable)
{
    struct Case {
        const char* what;
        bool gameHasScripts, shareHasScripts, gameReadOnly;
        const char* xdg;
        const char* home;
        const char* data; // "game" or "share"
        const char* save; // relative to the scratch folder; "" = error
    };
    const Case cases[] = {
        {"portable copy: everything beside the program", true, true, false, "/x/data", "/h", "game", "game"},
        {"installed: data from share, files under XDG_DATA_HOME", false, true, false, "/x/data", "/h", "share",
            "/x/data/qtr"},
        {"installed without XDG_DATA_HOME: ~/.local/share", false, true, false, "", "/h", "share",
            "/h/.local/share/qtr"},
        {"a relative XDG_DATA_HOME is ignored", false, true, false, "rel/data", "/h", "share",
            "/h/.local/share/qtr"},
        {"read-only portable copy: data beside, files under XDG", true, false, true, "/x/data", "/h", "game",
            "/x/data/qtr"},
        {"a program copied out of its tree: portable", false, false, false, "/x/data", "/h", "game", "game"},
        {"no home at all: an error, nothing chosen", false, true, false, "", "", "share", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The superuser may write into a read-only folder, so that case
        // only means something for an ordinary user.
        if (c.gameReadOnly && ::geteuid() == 0) continue;
        TempDir dir;
        Tree tree(c.gameHasScripts, c.shareHasScripts);
        if (c.gameReadOnly) fs::permissions(tree.game, fs::perms::owner_write, fs::perm_options::remove);
        const FileLocations got = chooseFileLocations({tree.game, tree.share, c.xdg, c.home});
        if (c.gameReadOnly) fs::permissions(tree.game, fs::perms::owner_write, fs::perm_options::add);
        EXPECT_EQ(got.data, std::string(c.data) == "game" ? tree.game : tree.share);
        if (*c.save == 0) {
            EXPECT_NE(got.error, "");
            continue;
        }
        EXPECT_EQ(got.error, "");
        EXPECT_EQ(got.save, fs::path(c.save).is_absolute() ? fs::path(c.save) : tree.top / c.save);
    }
}

TEST(FileLocations, SaveFolderIsCreatedOnceAndAFileInTheWayIsReported)
{
    TempDir dir;
    const fs::path save = dir.path() / "home" / ".local" / "share" / "qtr";
    EXPECT_EQ(prepareSaveFolder(save), "");
    EXPECT_TRUE(fs::is_directory(save));
    EXPECT_EQ(prepareSaveFolder(save), "") << "an existing folder is fine";

    writeBytes("blocker", {'x'});
    const std::string error = prepareSaveFolder(dir.path() / "blocker" / "qtr");
    EXPECT_NE(error.find("blocker"), std::string::npos) << error;
}

TEST(FileLocations, SavePathIsInTheSaveFolderOrHere)
{
    EXPECT_EQ(savePath("qtr.cfg"), "qtr.cfg") << "tests and --dir work in the current directory";
    setSaveFolder("/home/p/.local/share/qtr");
    EXPECT_EQ(savePath("rank.dat"), "/home/p/.local/share/qtr/rank.dat");
    setSaveFolder("");
    EXPECT_EQ(savePath("rank.dat"), "rank.dat");
}
