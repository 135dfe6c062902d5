// The files of app/ and of play/ form no circle: every one reaches down to
// others and none is reached back. A file can only call what it includes,
// so a folder without a circle in its includes has none in its calls
// either. A header and its .cpp count as one file.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Graph = std::map<std::string, std::set<std::string>>;

// A circle through the graph as its names in order ("a b a"), or "".
std::string findCircle(const Graph& graph)
{
    std::map<std::string, int> state; // 1 on the current path, 2 finished
    std::vector<std::string> path;
    std::string circle;
    auto visit = [&](auto& self, const std::string& node) -> bool {
        state[node] = 1;
        path.push_back(node);
        if (auto it = graph.find(node); it != graph.end())
            for (const std::string& next : it->second) {
                if (state[next] == 1) {
                    for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) circle += *p + " ";
                    circle += next;
                    return true;
                }
                if (state[next] == 0 && self(self, next)) return true;
            }
        path.pop_back();
        state[node] = 2;
        return false;
    };
    for (const auto& [node, edges] : graph)
        if (state[node] == 0 && visit(visit, node)) return circle;
    return "";
}

// File to file by `#include "FOLDER/X.h"` among the files of src/FOLDER.
Graph includesWithin(const std::string& folder)
{
    const std::regex include("^\\s*#\\s*include\\s*\"" + folder + "/([^\"]+)\\.h\"");
    Graph graph;
    for (const auto& entry : fs::directory_iterator(fs::path(QTR_SOURCE_DIR) / "src" / folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string self = entry.path().stem().string();
        graph[self];
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include) && m[1].str() != self) graph[self].insert(m[1].str());
    }
    return graph;
}

} // namespace

TEST(NoCircles, TheFinderSeesACircle)
{
    struct Case {
        const char* what;
        Graph graph;
        std::string circle;
    } cases[] = {
        {"nothing", {}, ""},
        {"a chain", {{"a", {"b"}}, {"b", {"c"}}, {"c", {}}}, ""},
        {"two ways to one file", {{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}, ""},
        {"two files", {{"a", {"b"}}, {"b", {"a"}}}, "a b a"},
        {"three files behind a fourth", {{"d", {"a"}}, {"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}}, "a b c a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(findCircle(c.graph), c.circle);
    }
}

TEST(NoCircles, NoFileOfAppOrPlayReachesBackToOneThatReachesIt)
{
    struct Case {
        const char* folder;
        const char* oneFile; // shows the folder was read
    } cases[] = {{"app", "Game"}, {"play", "GameState"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const Graph graph = includesWithin(c.folder);
        ASSERT_GT(graph.count(c.oneFile), 0u) << "the folder was not read";
        EXPECT_EQ(findCircle(graph), "");
    }
}
