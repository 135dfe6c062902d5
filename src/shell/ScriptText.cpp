/*
 * Gives the scripts' texts and image names in the player's language. scriptText looks an English
 * text up in a catalogue that is read at the first Japanese request and then kept, even when
 * reading failed, until forgetScriptTexts drops it. parseScriptTexts builds it from pairs of "en"
 * and "ja" lines and collects faults instead of stopping, so the good pairs still count.
 */
#include "shell/ScriptText.h"

#include "platform/Kit.h"
#include "shell/FileIO.h"
#include "shell/Language.h"

#include <optional>
#include <unordered_set>

namespace {

constexpr size_t kCatalogueLimit = size_t{4} << 20;

struct Loaded {
    ScriptTextCatalogue catalogue;
    std::unordered_set<std::string> reported; // English texts logged as missing
    bool read = false; // without the file one line in the log says it all
};

// Empty means the file has not been tried yet; a value whose read is false means it was tried and
// failed.
std::optional<Loaded>& loaded()
{
    static std::optional<Loaded> l;
    return l;
}

void log(const std::string& line)
{
    AppLog((std::string(kJapaneseTextsFile) + ": " + line).c_str());
}

const Loaded& catalogue()
{
    std::optional<Loaded>& l = loaded();
    if (l) return *l;
    // Filled before the file is read, so a missing file is tried and logged once, not for every
    // text.
    l.emplace();
    const FileRead f = readRegularFile(kJapaneseTextsFile, kCatalogueLimit, true);
    if (!f.ok()) {
        log(f.reason() + "; the scripts' texts show in English");
        return *l;
    }
    l->read = true;
    l->catalogue = parseScriptTexts(std::string(f.bytes.begin(), f.bytes.end()));
    for (const std::string& fault : l->catalogue.faults) log(fault);
    return *l;
}

} // namespace

ScriptTextCatalogue parseScriptTexts(const std::string& bytes)
{
    ScriptTextCatalogue out;
    std::optional<std::string> english; // waiting for its "ja" line
    int englishLine = 0;
    size_t at = 0;
    // number counts blank and comment lines too, so a fault names the line an editor shows.
    for (int number = 1; at < bytes.size(); ++number) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        // The tag includes its space: "en Hello" splits into "en " and "Hello".
        const std::string tag = line.substr(0, 3);
        const std::string text = line.size() > 3 ? line.substr(3) : std::string();
        const std::string here = "line " + std::to_string(number) + ": ";
        if (tag == "en ") {
            if (english) out.faults.push_back("line " + std::to_string(englishLine) + ": an \"en\" line without its \"ja\" line");
            english = text;
            englishLine = number;
        } else if (tag == "ja ") {
            if (!english) {
                out.faults.push_back(here + "a \"ja\" line without an \"en\" line above it");
                continue;
            }
            if (!out.japanese.emplace(*english, text).second)
                out.faults.push_back(here + "\"" + *english + "\" is given twice; the first one counts");
            // An "en" line serves one "ja" line; without the reset a second "ja" would be paired
            // with it again.
            english.reset();
        } else {
            out.faults.push_back(here + "neither \"en \", \"ja \" nor '#'");
        }
    }
    if (english) out.faults.push_back("line " + std::to_string(englishLine) + ": an \"en\" line without its \"ja\" line");
    return out;
}

std::string scriptText(std::string_view text)
{
    std::string english(text);
    if (language != Language::Japanese || english.empty()) return english;
    const Loaded& l = catalogue();
    auto found = l.catalogue.japanese.find(english);
    if (found != l.catalogue.japanese.end()) return found->second;
    // insert is true only for a new text, so a text asked for again and again is logged once per
    // loaded catalogue.
    if (l.read && loaded()->reported.insert(english).second) log("no Japanese for \"" + english + "\"; it shows in English");
    return english;
}

void forgetScriptTexts()
{
    loaded().reset();
}

// "img/title.gfx" becomes "img/title.ja.gfx". An empty result means that no Japanese name applies;
// whether the file exists is not checked here.
std::string japaneseImagePath(std::string_view path)
{
    constexpr std::string_view kExtension = ".gfx";
    if (language != Language::Japanese || !path.ends_with(kExtension)) return {};
    return std::string(path.substr(0, path.size() - kExtension.size())) + ".ja" + std::string(kExtension);
}
