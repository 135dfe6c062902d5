/*
 * Turns ranking data into the short strings the tables draw. A table id or stage out of range gets
 * a fallback text, and a stored name is cut and reduced to printable ASCII.
 */
#include "frontend/RankingText.h"

#include <cstdio>

namespace {
constexpr const char* kTitles[] = {"NORMAL SINGLE", "NORMAL DOUBLE", "EXPERT SINGLE", "EXPERT DOUBLE",
    "EXTRA SINGLE", "EXTRA DOUBLE"};
constexpr int kNameLength = 8;
} // namespace

const char* rankingTableTitle(int table)
{
    if (table < 0 || table >= static_cast<int>(std::size(kTitles))) return "";
    return kTitles[table];
}

std::string rankingStageText(int table, int stage)
{
    char buf[16];
    const bool extra = table == 4 || table == 5;
    if (extra) {
        if (stage < 0 || stage >= 2) return "ALL";
        std::snprintf(buf, sizeof buf, " %1d", stage + 1);
    } else {
        if (stage < 0 || stage >= 20) return "ALL";
        // Five stages make an area and both count from 1: stage 7 gives 7 / 5 + 1 = 2 and 7 % 5 +
        // 1 = 3, so "2-3".
        std::snprintf(buf, sizeof buf, "%1d-%1d", stage / 5 + 1, stage % 5 + 1);
    }
    return buf;
}

std::string rankingOrdinalText(int place)
{
    switch (place) {
    case 0: return " 1st";
    case 1: return " 2nd";
    case 2: return " 3rd";
    default: break;
    }
    char buf[16];
    // Place 3 becomes " 4th" and place 9 "10th", as wide as the texts above.
    std::snprintf(buf, sizeof buf, "%2dth", place + 1);
    return buf;
}

std::string rankingDisplayName(const char* bytes, int size)
{
    std::string name;
    if (!bytes) return name;
    for (int i = 0; i < size && i < kNameLength; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0) break;
        name += (c >= 0x20 && c < 0x7f) ? static_cast<char>(c) : '?';
    }
    return name;
}
