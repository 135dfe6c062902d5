#pragma once
// The texts the ranking tables and the name entry show for an entry.

#include <string>

// "NORMAL SINGLE" ... "EXTRA DOUBLE"; "" for a table id out of range.
const char* rankingTableTitle(int table);
// Where the game ended: " 1", " 2" or "ALL" in the extra tables, "area-stage"
// or "ALL" in the others.
std::string rankingStageText(int table, int stage);
// " 1st", " 2nd", " 3rd", " 4th" ... "10th" for the 0-based place.
std::string rankingOrdinalText(int place);
// A stored name as it may be shown: at most 8 bytes, up to the first zero,
// every byte the name entry cannot type shown as '?'. A name from a foreign
// or damaged file can hold any bytes.
std::string rankingDisplayName(const char* bytes, int size);
