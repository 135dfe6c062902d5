/*
 * Writes the Markdown script reference from two sources: the binding tables, which give names and
 * signatures, and the doc comments of the kit's Lua files. apiReference runs the section writers
 * in page order into one stream, then reads the kit folder and passes each file's text to
 * kitFileReference. The chapters on events, conversations and output are mostly fixed text, so a
 * change in engine behaviour there has to be carried over by hand. Nothing is written to disk; the
 * caller gets the text.
 */
#include "bind/ApiReference.h"

#include "bind/BindingTables.h"
#include "bind/FunctionSets.h"
#include "shell/FileIO.h"
#include "world/ActorEvent.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

namespace {

// Ties a table to its heading. The table's address also serves as its identity when writeFunctions
// looks for tables without a heading.
struct Area {
    const BindingTable* table;
    const char* title;
};

// The headings of the reference, in the order a modder meets them.
const Area areas[] = {
    {&bindSpawnTable, "Spawning: bullets, lasers, enemies, effects"},
    {&bindActorTable, "Moving and changing the current actor"},
    {&bindQueryTable, "Actors: ids, getters, aiming"},
    {&bindVarsTable, "Script variables"},
    {&bindStageTable, "Stage: counters, timer, map, start points"},
    {&bindHudTable, "Timer, boss life gauge, spell cards"},
    {&bindGraphicsTable, "Images and walk patterns"},
    {&bindSoundTable, "Sound effects and music"},
    {&bindTeamTable, "The crew and captives"},
    {&bindPlayerTable, "Player characters"},
    {&bindTalkTable, "Conversations"},
    {&bindCursorTable, "Mouse"},
    {&bindDebugTable, "Debugging"},
};

// One letter of a binding's params string. A letter without a case here prints as "any", so a new
// type letter needs its own case to be named.
const char* typeName(char letter)
{
    switch (letter) {
    case 'n': return "number";
    case 'i': return "integer";
    case 'b': return "boolean";
    default: return "any";
    }
}

// Needs a non-null params string. The letters decide how many parameters are shown and the names
// are matched to them by position: a function f with params "ni" and names "x, count" gives `f(x:
// number, count: integer)`.
std::string fixedSignature(const Binding& b)
{
    std::vector<std::string> names;
    if (b.paramNames) {
        std::stringstream in(b.paramNames);
        std::string name;
        while (std::getline(in, name, ',')) {
            // Lets the list be written with spaces after the commas. A name of spaces alone is
            // erased entirely but still keeps its place.
            name.erase(0, name.find_first_not_of(' '));
            names.push_back(name);
        }
    }
    std::string s = "`";
    s += b.name;
    s += "(";
    for (size_t k = 0; b.params[k]; ++k) {
        if (k) s += ", ";
        // A parameter beyond the end of the name list shows its type alone.
        if (k < names.size()) s += names[k] + ": ";
        s += typeName(b.params[k]);
    }
    s += ")`";
    if (b.result == BindingResult::Number) s += " → number";
    if (b.result == BindingResult::Boolean) s += " → boolean";
    return s;
}

// Collected into a set because writeBinding looks up each function it prints.
std::set<std::string> endingNames()
{
    std::set<std::string> names;
    for (const char* name : TalkApi.only) names.insert(name);
    return names;
}

// A binding with params gets one checked signature. One without gets its bare name, the free-text
// result if there is one, and a nested item for each accepted argument list.
void writeBinding(std::ostream& out, const Binding& b, const std::set<std::string>& ending)
{
    const bool inEnding = ending.count(b.name) != 0;
    if (b.params) {
        out << "- " << fixedSignature(b);
    } else {
        out << "- `" << b.name << "`";
        if (b.returns) out << " → " << b.returns;
    }
    if (inEnding) out << " *(also in the ending)*";
    out << "\n";
    if (!b.params)
        for (const char* form : b.forms) out << "  - `" << b.name << "(" << form << ")`\n";
}

// Headed tables come first, then leftovers from StageApi, then the ending's own table, which is
// printed apart because its functions are not marked as shared.
void writeFunctions(std::ostream& out)
{
    const std::set<std::string> ending = endingNames();
    out << "## Engine functions\n\n"
           "Every function is a global of the stage and character scripts. Types: `number`; "
           "`integer` (a number cut toward zero); `boolean`; `string` (a number passes as its "
           "text); `id` (an actor's number, -1 for none; test it with `isAlive`, as ids are "
           "reused). Functions with one signature check it: a missing or mistyped argument "
           "raises \"bad argument #N to `name' (bad argument)\", extra arguments are ignored. "
           "Functions with several argument lists pick the list by the count and types of the "
           "arguments; `...` means further arguments are ignored. Functions of the current actor "
           "act on the actor whose event is running.\n\n";
    std::set<const BindingTable*> shown;
    for (const Area& area : areas) {
        shown.insert(area.table);
        out << "### " << area.title << "\n\n";
        for (const Binding& b : *area.table) writeBinding(out, b, ending);
        out << "\n";
    }
    // A table added to the game but not to the list above still shows.
    for (const BindingTable* table : StageApi.tables) {
        // Compared by address, so a table listed under a heading is not printed twice.
        if (shown.count(table)) continue;
        out << "### Other functions\n\n";
        for (const Binding& b : *table) writeBinding(out, b, ending);
        out << "\n";
    }
    out << "### The ending's own functions\n\n"
           "The ending script (`ed.lua`) has only the functions marked *(also in the ending)*, "
           "and its own:\n\n";
    // The empty set keeps the "also in the ending" mark off functions that belong to the ending
    // alone.
    for (const Binding& b : bindEndingTable) writeBinding(out, b, {});
    out << "\n";
}

// The name is an owned string because actor events build theirs at run time; the other two fields
// point at literals.
struct EventDoc {
    std::string name;
    const char* arguments;
    const char* when;
};

void writeEvents(std::ostream& out)
{
    // The suffix comes from the engine's own function, so renaming an actor event there changes
    // this table too. The stage, player and ending names below are literals and do not follow.
    auto actor = [](ActorEvent e) { return std::string("PREFIX") + actorEventSuffix(e); };
    const EventDoc events[] = {
        {actor(ActorEvent::Start), "", "when the actor joins the field (after the frame that created it)"},
        {actor(ActorEvent::Step), "", "every frame of the actor"},
        {actor(ActorEvent::Hit), "other: id",
            "when it touches another actor and `setRaiseOnHitEvent(true)` was called; return false to ignore the hit"},
        {actor(ActorEvent::Vanish), "reason: 1 removed, 2 destroyed", "when the actor leaves the world"},
        {actor(ActorEvent::Dead), "",
            "every frame while an enemy with `setRaiseOnDeadEvent(true)` has no life left"},
        {"stage_OnStart", "", "once, after the stage script ran"},
        {"stage_OnStep", "", "every frame of stage play"},
        {"stage_OnVanish", "", "when the stage ends"},
        {"player_OnLoad", "", "once, after a character script ran (it must exist)"},
        {"player_OnStart", "", "when the character's tank enters a stage"},
        {"player_OnVanish", "", "when the tank leaves it"},
        {"player_OnDispose", "", "when the program ends"},
        {"OnVanish", "", "the ending script: when the ending ends"},
    };
    out << "## Events\n\n"
           "The engine calls these global functions. An actor made with a prefix (`createEnemy`, "
           "`createBullet`, `createLaser`, `attach`) calls PREFIX followed by the suffix; it must "
           "define `_OnStart`, `_OnStep` and `_OnVanish`, and `_OnHit` / `_OnDead` when it asked "
           "for them. In actor events the actor is the current actor; in stage events there is "
           "none.\n\n"
           "| function | arguments | when |\n|---|---|---|\n";
    // The texts go into the table cells unescaped, so an event description must not contain a
    // vertical bar, which would split the row.
    for (const EventDoc& e : events) out << "| `" << e.name << "` | " << e.arguments << " | " << e.when << " |\n";
    out << "\n";
}

// Fixed prose that no table backs: renaming or changing one of the talk functions means editing
// this text as well.
void writeTalk(std::ostream& out)
{
    out << "## Conversations\n\n"
           "`startTalkEvent(name, skippable)` starts the global function `name` as a coroutine "
           "over the stage; the stage stands still while it runs. Each `coroutine.yield()` shows "
           "what `say`, `showCaption`, `setActor`, `bringUp` and `bringDown` set up and waits "
           "`setWait` frames (a player's button cuts the wait short when skippable). The "
           "conversation ends when the function returns. The ending script's conversation works "
           "the same way.\n\n";
}

void writeOutput(std::ostream& out)
{
    out << "## Output and errors\n\n"
           "`print(...)`, `LOG(...)` and `_ALERT(...)` write one line to the debug output "
           "(standard output of `qtr_headless`). `dbgprint(text)` writes to the on-screen debug "
           "area. A script error names the file and line and carries a short traceback; it goes "
           "to `AppLog.txt` and to the error report. See README.md for reloading a stage while "
           "you edit it.\n\n";
}

// Strips spaces, tabs and carriage returns at both ends. Text made only of these, or empty, gives
// an empty string.
std::string trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// "function NAME(ARGS)" with NAME a name or TABLE.NAME; the signature as written.
bool functionLine(const std::string& line, std::string& signature)
{
    // Matching is on the trimmed line, so indentation is allowed, but "local function" is refused.
    // For example "function kit.ring( n, speed )" gives "kit.ring(n, speed)".
    const std::string t = trim(line);
    if (t.rfind("function ", 0) != 0) return false;
    const std::string rest = trim(t.substr(9));
    const size_t open = rest.find('(');
    const size_t close = rest.find(')');
    // An opening bracket at position 0 means a function without a name. The order check also keeps
    // the length computed below from wrapping around, as these positions are unsigned. Both
    // brackets must be on this one line.
    if (open == std::string::npos || close == std::string::npos || close < open || open == 0) return false;
    const std::string name = trim(rest.substr(0, open));
    // The cast is needed because isalnum is undefined for negative char values. A colon is
    // refused, so "function a:b()" is not documented.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
    signature = name + "(" + trim(rest.substr(open + 1, close - open - 1)) + ")";
    return true;
}

} // namespace

// Collects doc lines until another kind of line comes, then either prints them with the function
// on that line or drops them. A blank line between comment and function therefore leaves the
// function undocumented.
std::string kitFileReference(const std::string& source)
{
    std::ostringstream out;
    std::vector<std::string> doc;
    std::istringstream in(source);
    std::string line;
    while (std::getline(in, line)) {
        // Files with CRLF line ends keep the carriage return after getline, and a bare "---" would
        // then not be recognised.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("--- ", 0) == 0 || line == "---") {
            // The marker is four characters with its space. A bare "---" adds an empty line, which
            // keeps the run of doc lines going.
            doc.push_back(line.size() > 4 ? line.substr(4) : "");
            continue;
        }
        std::string signature;
        if (!doc.empty() && functionLine(line, signature)) {
            out << "- `" << signature << "`";
            bool first = true;
            for (const std::string& d : doc) {
                const std::string t = trim(d);
                // The first pass takes prose only. Tag lines wait for the second pass, so prose
                // written after a @param still joins the summary line.
                if (t.rfind("@param ", 0) == 0 || t.rfind("@return ", 0) == 0) continue;
                if (first) out << " — " << t;
                else if (!t.empty()) out << " " << t;
                first = false;
            }
            out << "\n";
            // Second pass, tags only, in the order they were written. "@param n integer how many"
            // becomes `n` (integer): how many.
            for (const std::string& d : doc) {
                std::istringstream words(trim(d));
                std::string tag, name, type, text;
                words >> tag;
                if (tag == "@param") {
                    words >> name >> type;
                    // The rest of the line still has its leading space, which is why it is trimmed
                    // both for the test and for the output.
                    std::getline(words, text);
                    out << "  - `" << name << "` (" << type << ")";
                    if (!trim(text).empty()) out << ": " << trim(text);
                    out << "\n";
                } else if (tag == "@return") {
                    words >> type;
                    std::getline(words, text);
                    out << "  - returns " << type;
                    if (!trim(text).empty()) out << ": " << trim(text);
                    out << "\n";
                }
            }
        }
        // Reached by every line that is not a doc line, so a comment cannot attach to a later
        // function.
        doc.clear();
    }
    return out.str();
}

// kitDir is read one level deep. If it cannot be opened, the loop does not run and the kit chapter
// says that nothing is documented yet.
std::string apiReference(const std::string& kitDir)
{
    std::ostringstream out;
    out << "# Script API reference\n\n"
           "Generated by `qtr_headless --api data/s/API.md` from the engine's function tables "
           "and the doc comments of `data/s/kit/`; change those and run it again rather than "
           "editing this file.\n\n";
    writeFunctions(out);
    writeEvents(out);
    writeTalk(out);
    writeOutput(out);

    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(kitDir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".lua") files.push_back(it->path());
    // Directory order is unspecified; sorting gives the same page for the same kit on each run.
    std::sort(files.begin(), files.end());
    // Gathered apart from the page, because the sentence under the chapter heading depends on
    // whether anything was found.
    std::ostringstream kit;
    for (const std::filesystem::path& file : files) {
        // Reads at most 4 MiB (4 times 2 to the 20th bytes). A file that fails to read is left out
        // without ending the run.
        const FileRead read = readRegularFile(file.string(), size_t{4} << 20);
        if (!read.ok()) continue;
        const std::string part = kitFileReference(std::string(read.bytes.begin(), read.bytes.end()));
        // A file without documented functions gets no heading either.
        if (!part.empty()) kit << "### kit/" << file.filename().string() << "\n\n"
                               << part << "\n";
    }
    out << "## Kit functions\n\n";
    if (kit.str().empty()) out << "The kit documents no functions yet.\n";
    else out << "The script kit under `data/s/kit/`, loaded by the stage scripts.\n\n"
             << kit.str();
    return out.str();
}
