/*
 * Builds the replay list from file names alone. listReplays walks the folder, has parseReplayName
 * fill a listing from each name with the replay extension, and sorts with newer. A name that does
 * not parse is still listed, with an empty date that sorts it last. Surplus listings are dropped
 * during the scan, so memory depends on keep and not on the folder's size.
 */
#include "shell/ReplayCatalog.h"

#include "shell/ReplayFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

bool digits(const std::string& s, size_t from, size_t count)
{
    if (from + count > s.size()) return false;
    for (size_t i = from; i < from + count; ++i)
        if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
}

std::string kindOf(const std::string& table)
{
    static const char* const known[][2] = {
        {"normal1", "Normal 1P"}, {"normal2", "Normal 2P"}, {"expert1", "Expert 1P"},
        {"expert2", "Expert 2P"}, {"extra1", "Extra 1P"}, {"extra2", "Extra 2P"},
        {"practice", "Practice"},
    };
    for (const auto& k : known)
        if (table == k[0]) return k[1];
    return "?";
}

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Newer first: by date, then by the same-second sequence; others by name.
bool newer(const ReplayListing& a, const ReplayListing& b)
{
    if (a.date.empty() != b.date.empty()) return b.date.empty();
    // Dates are zero-padded and run from year to second, so comparing them as text compares them
    // in time.
    if (a.date != b.date) return a.date > b.date;
    if (a.sequence != b.sequence) return a.sequence > b.sequence;
    return a.name > b.name;
}

} // namespace

bool parseReplayName(const std::string& name, ReplayListing& out)
{
    out.name = name;
    out.date.clear();
    out.kind = "?";
    out.score = 0;
    out.sequence = 1;
    const std::string ext = kReplayExtension;
    // YYYYMMDD-HHMMSS-
    if (!endsWith(name, ext) || !digits(name, 0, 8) || name.size() < 16 || name[8] != '-' || !digits(name, 9, 6) ||
        name[15] != '-')
        return false;
    std::string rest = name.substr(16, name.size() - 16 - ext.size());
    int sequence = 1;
    size_t dash = rest.find('-');
    // One or two leading digits are the sequence: "2-normal1-500" gives 2 and leaves
    // "normal1-500". In "normal1-500" itself the first dash is at 7, so the sequence stays 1.
    if (dash != std::string::npos && dash > 0 && dash <= 2 && digits(rest, 0, dash)) {
        sequence = std::stoi(rest.substr(0, dash));
        rest = rest.substr(dash + 1);
    }
    dash = rest.find('-');
    if (dash == std::string::npos || dash == 0) return false;
    const std::string table = rest.substr(0, dash);
    std::string score = rest.substr(dash + 1);
    const bool negative = !score.empty() && score[0] == '-';
    if (negative) score.erase(0, 1);
    // Ten digits fit a long long, so stoll below cannot throw. The sign is already off:
    // "normal1--500" splits at its first dash and leaves "-500".
    if (score.empty() || score.size() > 10 || !digits(score, 0, score.size())) return false;
    out.kind = kindOf(table);
    out.score = std::stoll(score) * (negative ? -1 : 1);
    out.sequence = sequence;
    out.date = name.substr(0, 4) + "-" + name.substr(4, 2) + "-" + name.substr(6, 2) + " " + name.substr(9, 2) + ":" +
               name.substr(11, 2) + ":" + name.substr(13, 2);
    return true;
}

std::vector<ReplayListing> listReplays(const std::string& folder, size_t keep, size_t scanLimit, bool& more,
    std::string* error, bool* stopped)
{
    more = false;
    if (stopped) *stopped = false;
    if (error) error->clear();
    std::vector<ReplayListing> found;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    // A folder that is not there holds no replays; one that cannot be read
    // is not empty, and says why.
    if (ec && ec != std::errc::no_such_file_or_directory && error) *error = ec.message();
    size_t looked = 0;
    // The newest `keep` so far; the rest is dropped as the scan goes, so a
    // folder of any size costs only the entries kept.
    auto prune = [&] {
        // partial_sort needs at least keep elements, which both calls make sure of.
        std::partial_sort(found.begin(), found.begin() + static_cast<long>(keep), found.end(), newer);
        found.resize(keep);
        more = true;
    };
    for (; !ec && it != end; it.increment(ec)) {
        // Entries of any kind count towards the limit. Directory order is unspecified, so a
        // stopped scan may have missed the newest replays.
        if (++looked > scanLimit) {
            more = true;
            if (stopped) *stopped = true;
            break;
        }
        const std::string name = it->path().filename().string();
        if (!endsWith(name, kReplayExtension)) continue;
        ReplayListing listing;
        parseReplayName(name, listing);
        listing.path = folder + "/" + name;
        found.push_back(std::move(listing));
        // With keep at 100 the list is cut from 264 to 100; the slack spares a sort for each new
        // file.
        if (found.size() >= 2 * keep + 64) prune();
    }
    // A failed increment makes the iterator equal to end, so the loop stops and the error is
    // reported here; what was found is still returned.
    if (ec && error && error->empty() && ec != std::errc::no_such_file_or_directory) *error = ec.message();
    if (found.size() > keep) {
        prune();
    } else {
        std::sort(found.begin(), found.end(), newer);
    }
    return found;
}
