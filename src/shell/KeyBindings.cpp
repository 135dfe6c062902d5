/*
 * Loads, checks, saves and applies the players' key choices as differences from a layout's default
 * table. loadKeyTable reads the file and hands its text to parseKeyTable, which starts from the
 * defaults, lays the usable lines over them and then settles clashes; applyKeyTable copies the
 * result into the input records. An action is handled as one number, player * kButtonCount +
 * button, and codeAt turns it back into the two table indexes. Saving and loading must use the
 * same layout, because only the differences are stored.
 */
#include "shell/KeyBindings.h"

#include <cctype>

#include "platform/Kit.h"
#include "shell/FileIO.h"
#include "shell/FileLocations.h"

namespace {

constexpr const char* kButtonNames[kButtonCount] = {"right", "down", "left", "up", "fireA", "fireB", "start"};
constexpr size_t kKeysFileLimit = 64 * 1024;

// The casts matter because isspace is undefined for negative char values, which bytes above 127
// can be. The '\r' of a Windows line end counts as space and is removed too.
std::string trim(const std::string& s)
{
    size_t a = 0;
    size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}

// With seven buttons, "p2.left" is 1 * 7 + 2 = 9. The match is exact, capitals included, so
// "p1.firea" is unknown.
int actionIndex(const std::string& name)
{
    for (int p = 0; p < 2; ++p)
        for (int b = 0; b < kButtonCount; ++b)
            if (name == keyActionName(p, b)) return p * kButtonCount + b;
    return -1;
}

int& codeAt(KeyTable& t, int action) { return t.code[action / kButtonCount][action % kButtonCount]; }
int codeAt(const KeyTable& t, int action) { return t.code[action / kButtonCount][action % kButtonCount]; }

constexpr int kActions = 2 * kButtonCount;

} // namespace

KeyTable defaultKeyTable(bool altKeyLayout)
{
    KeyTable t;
    for (int p = 0; p < 2; ++p)
        for (int b = 0; b < kButtonCount; ++b) t.code[p][b] = layoutKeyCode(altKeyLayout, p, b);
    return t;
}

std::string keyActionName(int player, int button)
{
    if (player < 0 || player > 1 || button < 0 || button >= kButtonCount) return {};
    return "p" + std::to_string(player + 1) + "." + kButtonNames[button];
}

std::string keyNameOf(int code)
{
    std::string name = KeyNameOfCode(code);
    return name.empty() ? "?" : name;
}

// Returns the lowest matching action. A caller checking an action's own key passes that action as
// `except`, or it would find itself.
int keyUser(const KeyTable& table, int code, int except)
{
    for (int a = 0; a < kActions; ++a)
        if (a != except && codeAt(table, a) == code) return a;
    return -1;
}

KeyTable parseKeyTable(const std::string& text, const KeyTable& defaults, std::vector<std::string>* messages)
{
    auto say = [&](int line, const std::string& what) {
        if (messages) messages->push_back(std::string(kKeysFile) + " line " + std::to_string(line) + ": " + what);
    };
    KeyTable t = defaults;
    int lineOf[kActions] = {}; // the line that set each action, 0 = its default
    size_t pos = 0;
    for (int line = 1; pos < text.size(); ++line) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string raw = trim(text.substr(pos, end - pos));
        // One past the newline. After a last line without one this lies beyond the text, which
        // ends the loop.
        pos = end + 1;
        if (raw.empty() || raw[0] == '#') continue;
        const size_t eq = raw.find('=');
        if (eq == std::string::npos) {
            say(line, "no \"action=key\", skipped");
            continue;
        }
        const std::string action = trim(raw.substr(0, eq));
        const std::string key = trim(raw.substr(eq + 1));
        const int a = actionIndex(action);
        if (a < 0) {
            say(line, "unknown action \"" + action + "\", skipped");
            continue;
        }
        // Only a line that was accepted sets lineOf, so a line with an unknown key does not stop a
        // later line for the same action from working.
        if (lineOf[a] != 0) {
            say(line, action + " given again (first on line " + std::to_string(lineOf[a]) + "), skipped");
            continue;
        }
        const int code = KeyCodeOfName(key);
        if (code <= 0) {
            say(line, "unknown key \"" + key + "\" for " + action + ", which keeps its default");
            continue;
        }
        codeAt(t, a) = code;
        lineOf[a] = line;
    }
    // One key for two actions: the later line gives way and its action
    // keeps its default, until no key is shared (the defaults share none).
    for (bool changed = true; changed;) {
        changed = false;
        // Clashes are settled only after all lines are read, so two actions can swap keys: while
        // the text is half read both hold the same key, but at the end they do not.
        for (int a = 0; a < kActions && !changed; ++a) {
            const int b = keyUser(t, codeAt(t, a), a);
            if (b < 0) continue;
            const int back = lineOf[a] >= lineOf[b] ? a : b;
            const int other = back == a ? b : a;
            say(lineOf[back], "key \"" + keyNameOf(codeAt(t, back)) + "\" is already " +
                                  keyActionName(other / kButtonCount, other % kButtonCount) + "'s; " +
                                  keyActionName(back / kButtonCount, back % kButtonCount) + " keeps its default");
            codeAt(t, back) = codeAt(defaults, back);
            lineOf[back] = 0;
            changed = true;
        }
    }
    return t;
}

std::string formatKeyTable(const KeyTable& table, const KeyTable& defaults)
{
    std::string out;
    // A table equal to the defaults gives empty text.
    for (int a = 0; a < kActions; ++a)
        if (codeAt(table, a) != codeAt(defaults, a))
            out += keyActionName(a / kButtonCount, a % kButtonCount) + "=" + keyNameOf(codeAt(table, a)) + "\n";
    return out;
}

KeyTable loadKeyTable(bool altKeyLayout)
{
    const KeyTable defaults = defaultKeyTable(altKeyLayout);
    // Over 64 KiB the file is refused whole, since a cut could leave half a line that reads as a
    // different setting.
    const FileRead f = readRegularFile(savePath(kKeysFile), kKeysFileLimit, true);
    // No file is the normal case for a player who changed nothing, so it is not logged.
    if (f.status == FileRead::Missing) return defaults;
    if (!f.ok()) {
        AppLog((std::string(kKeysFile) + ": " + f.reason() + "; the default keys are used").c_str());
        return defaults;
    }
    std::vector<std::string> messages;
    const KeyTable t = parseKeyTable(std::string(f.bytes.begin(), f.bytes.end()), defaults, &messages);
    // A file of junk says so a few times, not once a line.
    constexpr size_t kShown = 20;
    // With 23 messages, 20 are logged and one last line says 3 more.
    for (size_t i = 0; i < messages.size() && i < kShown; ++i) AppLog(messages[i].c_str());
    if (messages.size() > kShown)
        AppLog((std::string(kKeysFile) + ": " + std::to_string(messages.size() - kShown) + " more lines skipped").c_str());
    return t;
}

bool saveKeyTable(const KeyTable& table, bool altKeyLayout)
{
    const std::string text = formatKeyTable(table, defaultKeyTable(altKeyLayout));
    // Empty text is written as well, so going back to the defaults replaces the old choices in the
    // file.
    if (writeFileAtomically(savePath(kKeysFile), reinterpret_cast<const uint8_t*>(text.data()), text.size())) return true;
    AppLog((std::string("cannot write ") + kKeysFile).c_str());
    return false;
}

void applyKeyTable(const KeyTable& table)
{
    for (int p = 0; p < 2; ++p) {
        PlayerInput* in = playerInput(p);
        if (!in) continue;
        for (int b = 0; b < kButtonCount; ++b) in->keyCode[b] = table.code[p][b];
    }
}
