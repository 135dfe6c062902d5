#pragma once
// rank.dat: six high-score tables of ten entries and the extra-game flag.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

struct RankingEntry {
    int32_t score = 0;
    char name1[9] = {};
    char name2[9] = {};
    uint8_t stage = 0;
};

enum RankingTableId { NormalSingle = 0,
    NormalDouble,
    ExpertSingle,
    ExpertDouble,
    ExtraSingle,
    ExtraDouble };
constexpr int kRankingTables = 6;
constexpr int kRankingEntries = 10;
constexpr uint32_t kRankingMagic = 0x20040816;
constexpr size_t kRankingFileSize = 1394;
constexpr const char* kRankingFile = "rank.dat";

extern std::array<std::vector<std::unique_ptr<RankingEntry>>, kRankingTables> rankingTables;
extern uint8_t rankingReserved[9];
// Set when rank.dat was there but could not be read (or moved aside): each
// save then leaves the file alone, and says so on screen and in the log.
extern bool rankingFileKept;

// The table a finished game goes into.
int rankingTableFor(bool extraMode, bool expert, int activePlayers);

void createDefaultRankings();
void loadRankings();
bool saveRankings(); // true = failure
int rankPosition(int table, int score);
int insertRanking(int table, std::unique_ptr<RankingEntry> entry);

std::vector<uint8_t> encodeRankings();
// Fill the tables from file bytes; false when the magic number is wrong.
// Entries past the end of a short file keep their default values.
bool decodeRankings(const std::vector<uint8_t>& bytes);
