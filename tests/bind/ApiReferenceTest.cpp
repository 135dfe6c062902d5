// The modders' API reference: made from the binding tables and the kit's
// doc comments, and the committed data/s/API.md kept up to date.

#include "bind/ApiReference.h"
#include "bind/BindingTables.h"
#include "bind/FunctionSets.h"
#include "support/RunHeadless.h"
#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Checks the reference text that apiReference builds from the binding tables and a kit folder, and
// the entries that kitFileReference builds from one Lua source. The whole text is compared with
// the committed file, single lines are looked for in it, small sources go through the kit part
// alone, and a headless run is compared with a direct apiReference call. A change to a binding or
// a kit doc comment that shows in the text therefore also needs the committed file written again.
TEST(ApiReference, CommittedFileIsUpToDate)
{
    const std::string source = QTR_SOURCE_DIR;
    const std::string expected = apiReference(source + "/data/s/kit");
    const std::string committed = readText(source + "/data/s/API.md");
    // Comparing inside EXPECT_TRUE keeps a mismatch down to the message with the command;
    // EXPECT_EQ would print both whole texts.
    EXPECT_TRUE(committed == expected)
        << "data/s/API.md is out of date: run `qtr_headless --api data/s/API.md` from the source tree's top";
}

// Every registered function shows, overloaded ones with each argument list.
TEST(ApiReference, ListsEveryFunctionWithItsForms)
{
    // With no kit folder to read, the text holds the binding tables' entries, and the kit part
    // falls back to the "no functions yet" line looked for below.
    const std::string text = apiReference("/nonexistent");
    for (const BindingTable* table : StageApi.tables)
        for (const Binding& b : *table) {
            SCOPED_TRACE(b.name);
            // Null params marks an overloaded function, whose argument lists are in forms. An
            // empty params string is a function without parameters, so it may leave paramNames
            // null.
            if (b.params) {
                if (b.params[0]) {
                    EXPECT_NE(b.paramNames, nullptr) << "the reference names the parameters";
                }
                EXPECT_NE(text.find(std::string("- `") + b.name + "("), std::string::npos);
                continue;
            }
            ASSERT_FALSE(b.forms.empty()) << "an overloaded function needs its argument lists for the reference";
            for (const char* form : b.forms)
                EXPECT_NE(text.find(std::string("`") + b.name + "(" + form + ")`"), std::string::npos) << form;
        }
    for (const char* line : {"- `setPos(x: number, y: number)`", "- `getv(index: integer)` → number",
             "- `isAlive(id: integer)` → boolean", "- `setBackGround(handle: integer)` *(also in the ending)*",
             "| `PREFIX_OnHit` | other: id |", "| `stage_OnStep` |", "The kit documents no functions yet."})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

TEST(ApiReference, KitDocCommentsBecomeEntries)
{
    struct Case {
        const char* name;
        const char* source;
        const char* expected;
    } cases[] = {
        {"summary and parameters",
            "--- Wait this many frames inside a task.\n"
            "--- @param frames integer how long\n"
            "function wait(frames)\n  coroutine.yield()\nend\n",
            "- `wait(frames)` — Wait this many frames inside a task.\n  - `frames` (integer): how long\n"},
        {"a table's function, several summary lines, a result",
            "--- Fire a ring.\n--- Evenly spaced.\n--- @param n integer\n--- @return table the ids\n"
            "function K.ring(n, speed)\nend\n",
            "- `K.ring(n, speed)` — Fire a ring. Evenly spaced.\n  - `n` (integer)\n  - returns table: the ids\n"},
        {"undocumented and plain comments", "-- not a doc comment\nfunction quiet() end\nfunction other() end\n", ""},
        {"a gap between the comment and the function", "--- Lost.\n\nfunction lost() end\n", ""},
        {"local functions are not the kit's", "--- Hidden.\nlocal function hidden() end\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole output is compared, so a case that expects "" also shows that no heading or
        // stray line comes out.
        EXPECT_EQ(kitFileReference(c.source), c.expected);
    }
}

// qtr_headless --api writes the reference, reading the kit beside the file.
TEST(ApiReference, HeadlessWritesItWithTheKitBesideTheFile)
{
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "kit");
    {
        // Both streams close at the end of this block, so the files are complete on disk before
        // the headless run reads them.
        std::ofstream kit(dir.file("kit/tasks.lua"));
        kit << "--- Start a task.\n--- @param fn function the body\nfunction task(fn) end\n";
        // A documented function under another extension: its no() must not reach the reference.
        std::ofstream other(dir.file("kit/notes.txt"));
        other << "--- Not Lua.\nfunction no() end\n";
    }
    const std::string target = dir.file("API.md");
    const HeadlessResult r = runHeadless({"--api", target});
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string text = readText(target);
    EXPECT_EQ(text, apiReference(dir.file("kit")));
    EXPECT_NE(text.find("### kit/tasks.lua\n\n- `task(fn)` — Start a task.\n  - `fn` (function): the body\n"),
        std::string::npos);
    EXPECT_EQ(text.find("no()"), std::string::npos);
}

} // namespace
