#include "shell/Ranking.h"

#include "platform/Kit.h"
#include "shell/AtomicFile.h"
#include "shell/FileIO.h"
#include "shell/FileLocations.h"
#include "shell/FrameState.h"
#include "shell/SaveNotices.h"
#include "shell/Settings.h"

#include <cstring>
#include <string>

std::array<std::vector<std::unique_ptr<RankingEntry>>, kRankingTables> rankingTables;
uint8_t rankingReserved[9];
bool rankingFileKept = false;

namespace {
std::string rankingKeptReason; // why rankingFileKept is set

void keepRankingFile(const std::string& reason)
{
    rankingFileKept = true;
    rankingKeptReason = reason;
    postSaveNotice(rankingUnsavableNotice(reason));
}

constexpr size_t kEntryBytes = 23;

std::unique_ptr<RankingEntry> defaultEntry(int place)
{
    auto e = std::make_unique<RankingEntry>();
    e->score = 100000 - 10000 * place;
    std::memcpy(e->name1, "Nameless", 9);
    std::memcpy(e->name2, "Nameless", 9);
    e->stage = 0;
    return e;
}

void defaultReserved()
{
    std::memset(rankingReserved, ' ', 8);
    rankingReserved[8] = 0;
}

void put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

} // namespace

int rankingTableFor(bool extraMode, bool expert, int activePlayers)
{
    int table = extraMode ? ExtraSingle : (expert ? ExpertSingle : NormalSingle);
    return table + (activePlayers == 2 ? 1 : 0);
}

void createDefaultRankings()
{
    for (auto& table : rankingTables) {
        table.clear();
        for (int i = 0; i < kRankingEntries; ++i) table.push_back(defaultEntry(i));
    }
    defaultReserved();
}

std::vector<uint8_t> encodeRankings()
{
    std::vector<uint8_t> out;
    out.reserve(kRankingFileSize);
    put32(out, kRankingMagic);
    for (auto& table : rankingTables) {
        for (int i = 0; i < kRankingEntries; ++i) {
            RankingEntry blank;
            const RankingEntry& e = i < static_cast<int>(table.size()) && table[i] ? *table[i] : blank;
            out.insert(out.end(), e.name1, e.name1 + 9);
            out.insert(out.end(), e.name2, e.name2 + 9);
            put32(out, static_cast<uint32_t>(e.score));
            out.push_back(e.stage);
        }
    }
    out.push_back(settings.extraUnlocked ? 1 : 0);
    out.insert(out.end(), rankingReserved, rankingReserved + 9);
    return out;
}

bool decodeRankings(const std::vector<uint8_t>& bytes)
{
    if (bytes.size() < 4) return false;
    uint32_t magic = bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
    if (magic != kRankingMagic) return false;
    // A truncated file is read as far as it goes; the rest keeps the defaults.
    createDefaultRankings();
    size_t pos = 4;
    for (auto& table : rankingTables) {
        for (int i = 0; i < kRankingEntries; ++i, pos += kEntryBytes) {
            if (pos + kEntryBytes > bytes.size()) continue;
            auto e = std::make_unique<RankingEntry>();
            const uint8_t* p = bytes.data() + pos;
            std::memcpy(e->name1, p, 9);
            std::memcpy(e->name2, p + 9, 9);
            e->name1[8] = 0; // the names are always terminated in memory
            e->name2[8] = 0;
            e->score = static_cast<int32_t>(p[18] | p[19] << 8 | p[20] << 16 | static_cast<uint32_t>(p[21]) << 24);
            e->stage = p[22];
            table[i] = std::move(e);
        }
    }
    if (pos < bytes.size()) settings.extraUnlocked = bytes[pos] != 0;
    ++pos;
    for (size_t i = 0; i < 9 && pos + i < bytes.size(); ++i) rankingReserved[i] = bytes[pos + i];
    return true;
}

bool saveRankings()
{
    // A rank.dat that was there but could not be read is the player's: the
    // tables of this run stay in memory and the file is left as it is.
    if (rankingFileKept) {
        if (!playbackOnly) postSaveNotice(rankingUnsavableNotice(rankingKeptReason));
        return true;
    }
    if (playbackOnly) return false;
    std::vector<uint8_t> bytes = encodeRankings();
    // The file already holds these tables (quitting without a new score):
    // nothing to write, and no flush to wait for on a busy disk.
    const FileRead current = readRegularFile(savePath(kRankingFile), kRankingFileSize + 1);
    if (current.ok() && current.bytes == bytes) return false;
    std::string error;
    if (writeFileAtomically(savePath(kRankingFile), bytes.data(), bytes.size(), &error)) return false;
    AppLog("rank.datの保存に失敗しました.");
    postSaveNotice(saveFailedNotice(error));
    return true;
}

void loadRankings()
{
    rankingFileKept = false;
    removeStaleTemporaries(savePath(kRankingFile));
    // One byte more than a good file, so a longer one is told apart.
    const FileRead file = readRegularFile(savePath(kRankingFile), kRankingFileSize + 1);
    if (file.ok() && file.bytes.size() == kRankingFileSize && decodeRankings(file.bytes)) return;
    if (file.status == FileRead::Missing) {
        // Start from the defaults and write them out. When that fails too
        // (a read-only directory) the defaults stay in memory.
        createDefaultRankings();
        saveRankings();
        return;
    }
    if (!file.ok()) {
        createDefaultRankings();
        const std::string line = std::string("rank.datを読み込めませんでした: ") + file.reason();
        AppLog(line.c_str());
        keepRankingFile(file.reason());
        return;
    }
    // Damaged: what can be read is kept (a short file's first entries), the
    // file itself is moved aside before anything replaces it.
    const bool decoded = decodeRankings(file.bytes);
    if (!decoded) createDefaultRankings();
    const std::string reason =
        decoded ? "wrong size (" + std::to_string(file.bytes.size()) + " bytes)" : std::string("not a ranking file");
    std::string error;
    const std::string keptAs = moveAside(savePath(kRankingFile), error);
    if (keptAs.empty()) {
        AppLog(damagedFileKeptNotice(kRankingFile, error).c_str());
        keepRankingFile(reason);
        return;
    }
    postSaveNotice(damagedFileNotice(kRankingFile, reason, keptAs));
    saveRankings();
}

int rankPosition(int table, int score)
{
    if (table < 0 || table >= kRankingTables) return -1;
    int place = 0;
    for (auto& e : rankingTables[table]) {
        if (e->score < score) break;
        ++place;
    }
    return place > 9 ? -1 : place;
}

int insertRanking(int table, std::unique_ptr<RankingEntry> entry)
{
    if (table < 0 || table >= kRankingTables || !entry) return -1;
    auto& t = rankingTables[table];
    for (size_t i = 0; i < t.size(); ++i) {
        if (t[i]->score < entry->score) {
            t.insert(t.begin() + static_cast<long>(i), std::move(entry));
            while (t.size() > kRankingEntries) t.pop_back();
            return static_cast<int>(i);
        }
    }
    return -1;
}
