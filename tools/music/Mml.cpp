/*
 * Turns score text into a list of notes timed in ticks. The lines are read first: settings go into
 * the score, macros and music are put aside by name and by channel. Then each channel's music has
 * its macros expanded and is walked by a reader that keeps its own clock, octave, velocity and
 * gate and appends to the one shared note list. Finally the loop marks are checked against each
 * other and the notes sorted by start. Errors at any stage are thrown, so a caller gets a whole
 * score or none.
 */
#include "Mml.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>
#include <stdexcept>

namespace mml {
namespace {

std::string trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    // A blank string has no first character to find, so it returns before b is used.
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Each pass replaces the macros it sees by one level, so nested ones need more passes. With A = c
// $B and B = e, the first pass gives c $B and the second c e. The limit stops a macro that
// contains itself; 15 levels still work.
std::string expand(std::string text, const std::map<std::string, std::string>& defs)
{
    for (int depth = 0; depth < 16; ++depth) {
        size_t pos = text.find('$');
        if (pos == std::string::npos) return text;
        std::string out;
        size_t i = 0;
        while ((pos = text.find('$', i)) != std::string::npos) {
            out += text.substr(i, pos - i);
            size_t e = pos + 1;
            while (e < text.size() && (std::isalnum(static_cast<unsigned char>(text[e])) || text[e] == '_')) ++e;
            std::string name = text.substr(pos + 1, e - pos - 1);
            auto it = defs.find(name);
            if (it == defs.end()) throw std::runtime_error("unknown macro $" + name);
            // The spaces keep digits at a macro's edge from joining those beside it: c1 followed
            // by a macro holding 6 must not become c16.
            out += " " + it->second + " ";
            i = e;
        }
        text = out + text.substr(i);
    }
    throw std::runtime_error("macros nest too deep");
}

// Reads one part's text into notes.
class PartReader {
public:
    // Keeps references to the text and the note list, so both must outlive the reader.
    PartReader(const std::string& text, int channel, std::vector<Note>& out) : s_(text), ch_(channel), out_(out) {}

    // Returns the part's length in ticks. Meant to run once, and before loopMark(), which is set
    // along the way.
    long read()
    {
        body(0);
        return tick_;
    }
    long loopMark() const { return loopMark_; } // -1 when the part has no %

private:
    [[noreturn]] void fail(const std::string& what)
    {
        throw std::runtime_error("channel " + std::to_string(ch_ + 1) + " at " + std::to_string(i_) + ": " + what);
    }
    bool more() const { return i_ < s_.size(); }
    // Gives a null character at the end, so callers can compare without checking the length first.
    char peek() const { return more() ? s_[i_] : '\0'; }
    void skipSpace()
    {
        while (more() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    // Leaves v alone when no digit follows, which lets a caller preset a default. There are no
    // signs, so a value is never negative.
    bool number(int& v)
    {
        skipSpace();
        size_t st = i_;
        while (more() && std::isdigit(static_cast<unsigned char>(s_[i_]))) ++i_;
        if (st == i_) return false;
        v = std::stoi(s_.substr(st, i_ - st));
        return true;
    }
    // A whole note is 1536 ticks, so 8 gives 192, a dotted 8 gives 192 + 96 = 288, and a second
    // dot adds 48 more. Without a number the default length is used, and dots extend that too.
    long duration()
    {
        int n;
        long len = number(n) ? (n <= 0 || n > 64 ? (fail("bad length"), 0) : kTicksPerQuarter * 4 / n) : defaultLen_;
        long add = len / 2;
        while (peek() == '.') {
            ++i_;
            len += add;
            add /= 2;
        }
        return len;
    }
    // The table counts half steps above c, starting from a. In octave 4, c is 0 + 12 * 5 = 60 and
    // a is 69; each sign after the letter moves one half step.
    int pitch(char letter)
    {
        static const int base[7] = {9, 11, 0, 2, 4, 5, 7}; // a b c d e f g
        int k = base[letter - 'a'] + 12 * (octave_ + 1);
        while (peek() == '+' || peek() == '#' || peek() == '-') k += s_[i_++] == '-' ? -1 : 1;
        return k;
    }
    void emit(const std::vector<int>& keys, long len)
    {
        // A tie lengthens the notes already written and ignores the new keys. The added length is
        // not gated: a quarter at gate 7 sounds 336 ticks, and a tied eighth makes it 336 + 192 =
        // 528.
        if (tie_ && !lastNotes_.empty()) {
            for (size_t idx : lastNotes_) out_[idx].length += len;
            tie_ = false;
        } else {
            lastNotes_.clear();
            for (int k : keys) {
                if (k < 0 || k > 127) fail("note out of range");
                // The gate shortens only the sound, while the clock below moves by the full
                // length. At least one tick always sounds.
                out_.push_back({ch_, k, velocity_, tick_, std::max(1L, len * gate_ / 8)});
                // Indexes, not pointers, since the list may move in memory as it grows.
                lastNotes_.push_back(out_.size() - 1);
            }
        }
        tick_ += len;
    }

    // Reads until the text ends or a ] closes this level. The ] is left unread, so the caller has
    // to step over it.
    void body(int depth)
    {
        while (true) {
            skipSpace();
            if (!more()) {
                if (depth) fail("missing ]");
                return;
            }
            char c = char(std::tolower(static_cast<unsigned char>(s_[i_])));
            if (c == ']') {
                if (!depth) fail("unmatched ]");
                return;
            }
            ++i_;
            int v;
            if (c >= 'a' && c <= 'g') {
                int k = pitch(c);
                emit({k}, duration());
            } else if (c == 'r') {
                long len = duration();
                tick_ += len;
                // Forgetting the last notes keeps a later & from stretching a note across the
                // rest.
                lastNotes_.clear();
                tie_ = false;
            } else if (c == 'n') {
                if (!number(v)) fail("n needs a number");
                skipSpace();
                // The comma parts key from length, as two numbers in a row would otherwise read as
                // one: n36,8.
                if (peek() == ',') {
                    ++i_;
                    emit({v}, duration());
                } else emit({v}, defaultLen_);
            } else if (c == 'o') {
                if (!number(v)) fail("o needs a number");
                octave_ = v;
            } else if (c == '<') {
                --octave_;
            } else if (c == '>') {
                ++octave_;
            } else if (c == 'l') {
                defaultLen_ = duration();
            } else if (c == 'v') {
                if (!number(v)) fail("v needs a number");
                velocity_ = std::clamp(v, 1, 127);
            } else if (c == 'q') {
                if (!number(v)) fail("q needs a number");
                gate_ = std::clamp(v, 1, 8);
            } else if (c == '&') {
                tie_ = true;
            } else if (c == '{') {
                std::vector<int> keys;
                // Octave signs inside a chord hold only up to its closing brace.
                int saveOct = octave_;
                while (true) {
                    skipSpace();
                    // At the end of the text this is a null character, which falls through to the
                    // bad chord error, so an unclosed brace cannot loop forever.
                    char d = char(std::tolower(static_cast<unsigned char>(peek())));
                    if (d == '}') {
                        ++i_;
                        break;
                    }
                    ++i_;
                    if (d >= 'a' && d <= 'g') keys.push_back(pitch(d));
                    else if (d == 'n') {
                        if (!number(v)) fail("n needs a number");
                        keys.push_back(v);
                    } else if (d == '<') --octave_;
                    else if (d == '>') ++octave_;
                    else fail("bad chord");
                }
                octave_ = saveOct;
                emit(keys, duration());
            } else if (c == '[') {
                // Repeats by reading the same text again, not by copying notes. Octave, velocity
                // and length changes carry over, so [c>]3 climbs an octave each time.
                size_t start = i_;
                body(depth + 1);
                ++i_; // past ]
                // Stays 2 when no number follows. The first reading is already done, so 1 adds
                // nothing.
                int times = 2;
                number(times);
                size_t after = i_;
                for (int t = 1; t < times; ++t) {
                    i_ = start;
                    body(depth + 1);
                    ++i_;
                }
                // Each repeat ends just after the ], so this jumps past the count as well.
                i_ = after;
            } else if (c == '%') {
                // A repeated passage would set the mark at several times, so it is refused here.
                if (depth) fail("% inside a repeat");
                if (loopMark_ >= 0) fail("a second %");
                loopMark_ = tick_;
            } else if (c == '|') {
                // bar line: only for the reader's eye
            } else {
                fail(std::string("unexpected '") + c + "'");
            }
        }
    }

    const std::string& s_;
    size_t i_ = 0;
    int ch_;
    std::vector<Note>& out_;
    // tick_ is where the next note starts; loopMark_ stays -1 until a % is met.
    long tick_ = 0, defaultLen_ = kTicksPerQuarter, loopMark_ = -1;
    int octave_ = 4, velocity_ = 100, gate_ = 7;
    bool tie_ = false;
    std::vector<size_t> lastNotes_;
};

} // namespace

// Music is only read once all lines are in, so a def or part line may stand below the music that
// needs it.
Score parse(const std::string& text)
{
    Score score;
    std::map<std::string, std::string> defs;
    std::map<int, std::string> music;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    try {
        while (std::getline(in, line)) {
            ++lineNo;
            size_t hash = line.find('#');
            if (hash != std::string::npos) line = line.substr(0, hash);
            line = trim(line);
            if (line.empty()) continue;
            std::istringstream ls(line);
            std::string word;
            ls >> word;
            if (word == "title") {
                std::getline(ls, score.title);
                score.title = trim(score.title);
            } else if (word == "tempo") {
                ls >> score.tempo;
            } else if (word == "loop") {
                int v = 1;
                ls >> v;
                score.loop = v != 0;
            } else if (word == "def") {
                std::string name, rest;
                ls >> name;
                std::getline(ls, rest);
                defs[name] = rest;
            } else if (word == "part") {
                Part p;
                if (!(ls >> p.channel >> p.program >> p.volume >> p.pan >> p.reverb)) throw std::runtime_error("bad part line");
                if (p.channel < 1 || p.channel > 16) throw std::runtime_error("channel out of range");
                // Channels are 1 to 16 in the text but 0 to 15 in the score, and the music lines
                // below are shifted likewise.
                p.channel -= 1;
                score.parts.push_back(p);
            } else if (!word.empty() && word.back() == ':' && std::isdigit(static_cast<unsigned char>(word[0]))) {
                // stoi stops at the colon, so 10: gives channel index 9.
                int ch = std::stoi(word) - 1;
                std::string rest;
                std::getline(ls, rest);
                music[ch] += " " + rest;
            } else {
                throw std::runtime_error("unknown line");
            }
        }
    } catch (const std::exception& e) {
        // Adds the line number to errors met while reading lines. The part reader's errors come
        // later and give the channel and a position in the expanded text.
        throw std::runtime_error("line " + std::to_string(lineNo) + ": " + e.what());
    }
    bool marked = false;
    for (auto& [ch, body] : music) {
        bool declared = std::any_of(score.parts.begin(), score.parts.end(), [&](const Part& p) { return p.channel == ch; });
        if (!declared) throw std::runtime_error("channel " + std::to_string(ch + 1) + " has music but no part line");
        std::string expanded = expand(body, defs);
        PartReader reader(expanded, ch, score.notes);
        long len = reader.read();
        score.length = std::max(score.length, len);
        if (reader.loopMark() >= 0) {
            // Parts without a mark are accepted; those that have one must agree to the tick.
            if (marked && reader.loopMark() != score.loopStart)
                throw std::runtime_error("channel " + std::to_string(ch + 1) + ": its % is not where the other parts have it");
            score.loopStart = reader.loopMark();
            marked = true;
        }
    }
    if (marked && !score.loop) throw std::runtime_error("% in a score that does not loop");
    if (score.loopStart >= score.length && score.length > 0) throw std::runtime_error("nothing after the %");
    // Notes were added channel by channel, and the stable sort keeps that order among notes that
    // start together.
    std::stable_sort(score.notes.begin(), score.notes.end(),
        [](const Note& a, const Note& b) { return a.start < b.start; });
    return score;
}

} // namespace mml
