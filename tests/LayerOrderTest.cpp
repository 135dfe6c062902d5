// The source folders form layers; a file may include its own folder and the
// folders below it, never one above. Lua, SDL and ENet stay in their own rooms.
// This reads every #include under src/ so the structure stays true without
// anyone watching it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

// Bottom to top.
constexpr std::array<const char*, 9> kLayers = {"platform", "shell", "net", "world", "script", "play", "bind", "frontend",
    "app"};

// The position in kLayers is the rank that includes are compared by: "platform" is 0, "world" is
// 3, and a name outside the list is -1.
int layerIndex(const std::string& name)
{
    auto it = std::find_if(kLayers.begin(), kLayers.end(), [&](const char* l) { return name == l; });
    return it == kLayers.end() ? -1 : static_cast<int>(it - kLayers.begin());
}

bool isLuaHeader(const std::string& h)
{
    return h == "lua.hpp" || h == "lua.h" || h == "lauxlib.h" || h == "lualib.h" || h == "luajit.h";
}

// rfind with position 0 can match only at the start, so this is a prefix test: "SDL_mixer.h"
// passes, "mySDL.h" does not.
bool isSdlHeader(const std::string& h) { return h.rfind("SDL", 0) == 0; }

bool isEnetHeader(const std::string& h) { return h.rfind("enet/", 0) == 0; }

const fs::path kSrc = fs::path(QTR_SOURCE_DIR) / "src";

} // namespace

// Checks both directions, so a new folder under src/ has to be given a place in kLayers and a
// removed one has to be taken out. The EXPECT macros go on after a failure, so one run names every
// mismatch.
TEST(LayerOrder, EveryFolderIsALayerAndEveryLayerIsThere)
{
    for (const char* layer : kLayers) EXPECT_TRUE(fs::is_directory(kSrc / layer)) << layer;
    for (const auto& entry : fs::directory_iterator(kSrc))
        if (entry.is_directory()) {
            EXPECT_GE(layerIndex(entry.path().filename().string()), 0)
                << entry.path().filename() << " is not in the layer order";
        }
}

TEST(LayerOrder, NoIncludeRunsUpwardAndLuaAndSdlStayInTheirFolders)
{
    // Group 1 is the opening quote or bracket, group 2 the path. The anchor lets only blanks stand
    // before the #, so an include behind // is not counted.
    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSrc)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp" && ext != ".hpp") continue;
        ++files;
        const std::string rel = fs::relative(entry.path(), kSrc).generic_string();
        // The first path component: "world/Sprite.cpp" gives "world". A file directly in src/
        // gives its own name, which has rank -1, so a quoted include of any layer fails there.
        const std::string own = rel.substr(0, rel.find('/'));
        const int ownIndex = layerIndex(own);
        std::ifstream in(entry.path());
        std::string line;
        int lineNo = 0;
        while (std::getline(in, line)) {
            ++lineNo;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[2].str();
            const std::string where = rel + ":" + std::to_string(lineNo) + " includes " + target;
            if (m[1].str() == "\"") {
                const auto slash = target.find('/');
                // A quoted path without a folder, or with one that is no layer, gets -1 and is not
                // compared.
                const int targetIndex = slash == std::string::npos ? -1 : layerIndex(target.substr(0, slash));
                if (targetIndex >= 0) {
                    // Equal ranks pass, so a folder may include itself. From world (3),
                    // "shell/Draw.h" (1) passes and a header of script (4) fails.
                    EXPECT_LE(targetIndex, ownIndex) << where << ", a layer above " << own;
                }
            } else {
                if (isLuaHeader(target)) {
                    EXPECT_TRUE(own == "script" || own == "bind") << where << ": Lua only in script/ and bind/";
                }
                if (isSdlHeader(target)) {
                    EXPECT_EQ(own, "platform") << where << ": SDL only in platform/";
                }
                if (isEnetHeader(target)) {
                    EXPECT_EQ(own, "net") << where << ": ENet only in net/";
                }
            }
        }
    }
    // Without this, a walk that met no source file would pass with nothing checked.
    EXPECT_GT(files, 0) << "no sources found under " << kSrc;
}
