/*
 * Keeps keys and values in one text file that is read afresh by each openKey and deleteKey;
 * nothing is cached between calls. Each line goes through parseLine, and withinKey decides whether
 * it belongs to the wanted key. openKey copies the matching values into a RegistryKey, which
 * queryDword then searches without touching the file, so later changes to the file show only after
 * another openKey. deleteKey filters the lines and replaces the whole file.
 */
#include "RegistryStore.hpp"

#include "AtomicFile.hpp"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

namespace qtrcfg {

namespace {

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    return true;
}

// True for the key itself and for keys below it.
bool withinKey(std::string_view candidate, std::string_view keyPath)
{
    if (equalNoCase(candidate, keyPath))
        return true;
    // The backslash test stops a key from matching a sibling that merely begins with the same
    // letters: "A\Bc" is not below "A\B", but "A\B\c" is.
    return candidate.size() > keyPath.size() && candidate[keyPath.size()] == '\\' && equalNoCase(candidate.substr(0, keyPath.size()), keyPath);
}

// The views point into the line given to parseLine, so that line must outlive the result.
struct ParsedLine {
    enum Kind { Other,
        Key,
        Value } kind = Other;
    std::string_view key, name, number;
};

ParsedLine parseLine(std::string_view line)
{
    ParsedLine parsed;
    if (line.empty() || line.front() == '#')
        return parsed;
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    // A line that starts with a tab has no key and stays Other, as do lines with two fields or
    // more than three; deleteKey therefore keeps them.
    if (fields[0].empty())
        return parsed;
    if (fields.size() == 1) {
        parsed.kind = ParsedLine::Key;
        parsed.key = fields[0];
    } else if (fields.size() == 3) {
        parsed.kind = ParsedLine::Value;
        parsed.key = fields[0];
        parsed.name = fields[1];
        parsed.number = fields[2];
    }
    return parsed;
}

bool parseDword(std::string_view text, std::uint32_t& value)
{
    unsigned base = 10;
    // A bare "0x" is too short for this test, is read as decimal and fails at the "x".
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    if (text.empty())
        return false;
    std::uint64_t result = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && lowerAscii(c) >= 'a' && lowerAscii(c) <= 'f')
            digit = static_cast<unsigned>(lowerAscii(c) - 'a' + 10);
        else
            return false;
        if (digit >= base)
            return false;
        result = result * base + digit;
        // Checking after each digit keeps result within 32 bits before the next multiplication, so
        // the 64-bit sum cannot wrap. "4294967295" passes, while "4294967296" fails at its last
        // digit.
        if (result > 0xFFFFFFFFu)
            return false;
    }
    // Written only on success; on failure the caller's value keeps what it held.
    value = static_cast<std::uint32_t>(result);
    return true;
}

} // namespace

RegistryStore::RegistryStore(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path RegistryStore::defaultLocation()
{
    std::filesystem::path base;
    // The XDG rules ignore a relative XDG_CONFIG_HOME.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        // An unset and an empty HOME are treated alike: the password database is asked instead.
        if (!home || !*home) {
            const passwd* pw = ::getpwuid(::getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || !*home)
            return {};
        base = std::filesystem::path(home) / ".config";
    }
    return base / "qtr" / "registry";
}

bool RegistryStore::readLines(std::vector<std::string>& lines) const
{
    std::ifstream in(file_, std::ios::binary);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        // Drops the CR of a CRLF ending, which would otherwise become part of the last field and
        // make its number unreadable.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    // Reaching the end of the file also sets the stream's fail state, so only bad() tells a real
    // read error from a normal end.
    return !in.bad();
}

std::optional<RegistryKey> RegistryStore::openKey(std::string_view keyPath) const
{
    std::vector<std::string> lines;
    if (keyPath.empty() || !readLines(lines))
        return std::nullopt;
    RegistryKey key;
    key.path = std::string(keyPath);
    bool found = false;
    for (const std::string& line : lines) {
        ParsedLine parsed = parseLine(line);
        if (parsed.kind == ParsedLine::Other || !withinKey(parsed.key, keyPath))
            continue;
        // A line for a key below this one is enough to make it exist: with only "A\B" in the file,
        // opening "A" succeeds with no values.
        found = true;
        if (parsed.kind == ParsedLine::Value && equalNoCase(parsed.key, keyPath))
            key.values.emplace_back(parsed.name, parsed.number);
    }
    if (!found)
        return std::nullopt;
    key.open = true;
    return key;
}

bool RegistryStore::queryDword(const RegistryKey& key, std::string_view valueName,
    std::uint32_t& value)
{
    if (!key.open)
        return false;
    // A later line wins, like a value written twice.
    for (auto it = key.values.rbegin(); it != key.values.rend(); ++it)
        if (equalNoCase(it->first, valueName))
            return parseDword(it->second, value);
    return false;
}

void RegistryStore::closeKey(RegistryKey& key)
{
    key.values.clear();
    key.open = false;
}

Result RegistryStore::deleteKey(std::string_view keyPath)
{
    std::vector<std::string> lines;
    if (!readLines(lines))
        return Result::failure("cannot read " + file_.string());
    std::string kept;
    bool removed = false;
    for (const std::string& line : lines) {
        ParsedLine parsed = parseLine(line);
        // An empty path matches nothing, so it ends in the "no such key" failure below and the
        // file is not rewritten.
        if (!keyPath.empty() && parsed.kind != ParsedLine::Other && withinKey(parsed.key, keyPath)) {
            removed = true;
            continue;
        }
        kept += line;
        kept += '\n';
    }
    if (!removed)
        return Result::failure(std::string(keyPath) + ": no such key");
    // Built before the write, so that no string work comes between writeAll failing and errno
    // being read.
    const std::string shown = "cannot write " + file_.string();
    return replaceFileAtomically(file_, [&](int fd) -> std::string {
        return writeAll(fd, kept.data(), kept.size()) ? std::string() : errnoMessage(shown, errno);
    });
}

} // namespace qtrcfg
