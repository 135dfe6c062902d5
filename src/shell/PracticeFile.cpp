/*
 * Keeps a bit mask of the stages reached, loads it on first use and writes it back when a new
 * stage adds a bit. A stage's place in kStages is its bit number and the basis of its caption. A
 * file that cannot be used leaves just the first stage open; it is moved aside where possible, and
 * otherwise fileKept stops writes until the next load. Progress still counts in memory meanwhile.
 */
#include "shell/PracticeFile.h"

#include "platform/Kit.h"
#include "shell/AtomicFile.h"
#include "shell/FileIO.h"
#include "shell/FileLocations.h"
#include "shell/FrameState.h"
#include "shell/SaveNotices.h"

#include <cstdio>
#include <cstring>

PracticeChoice practiceChoice;

namespace {

constexpr uint8_t kMagic[8] = {'Q', 'T', 'R', 'P', 'R', 'A', 'C', 0x1a};
constexpr uint8_t kVersion = 1;
// One bit for each of the 22 stages: (1 << 22) - 1 is 0x3FFFFF, so bits 22 to 31 of the stored
// word must be zero.
constexpr uint32_t kAllStages = (1u << kPracticeStageCount) - 1;

// Each stage's script and the name it gives itself in its music caption.
struct PracticeStage {
    const char* script;
    const char* title;
};
// The order is part of the file format: moving an entry would give the bits in existing
// practice.dat files to other stages. The captions also count on five stages to a round, with the
// extra stages from index 20.
const PracticeStage kStages[kPracticeStageCount] = {
    {"s/st11.lua", "The Heath Road"}, {"s/st12.lua", "The Stone Row"}, {"s/st13.lua", "The Peat Cuttings"},
    {"s/st14.lua", "Beacon Hill"}, {"s/st15.lua", "The Lamp Ring"},
    {"s/st21.lua", "The Upper Lock"}, {"s/st22.lua", "The Reservoir"}, {"s/st23.lua", "The Pump-House"},
    {"s/st24.lua", "The Weir"}, {"s/st25.lua", "The Great Sluice"},
    {"s/st31.lua", "The Slag Yards"}, {"s/st32.lua", "The Rail Sidings"}, {"s/st33.lua", "The Furnace Row"},
    {"s/st34.lua", "The Conveyor Hall"}, {"s/st35.lua", "The Queen's Forge"},
    {"s/st41.lua", "The Clockwork Streets"}, {"s/st42.lua", "The Gear Bridges"}, {"s/st43.lua", "The Bell Loft"},
    {"s/st44.lua", "The Escapement Works"}, {"s/st45.lua", "The Clock Face"},
    {"s/stx1.lua", "The Pale Hollow"}, {"s/stx2.lua", "The Engine's Breath"},
};

bool loaded = false;
uint32_t reachedBits = 1;
bool fileKept = false; // practice.dat there but not ours to replace

} // namespace

const char* practiceStageScript(int index)
{
    return index >= 0 && index < kPracticeStageCount ? kStages[index].script : nullptr;
}

int practiceStageIndex(const std::string& script)
{
    std::string path = script;
    for (char& c : path)
        if (c == '\\') c = '/';
    for (int i = 0; i < kPracticeStageCount; ++i)
        if (path == kStages[i].script) return i;
    return -1;
}

bool practiceStageIsExtra(int index)
{
    return index >= 20 && index < kPracticeStageCount;
}

std::string practiceStageCaption(int index)
{
    if (index < 0 || index >= kPracticeStageCount) return "?";
    char buf[32];
    // Index 7 gives 7 / 5 + 1 = 2 and 7 % 5 + 1 = 3, "ROUND 2 STAGE 3"; 19 leaves remainder 4,
    // "ROUND 4 FINAL". The extra stages are tested first, or 20 would come out as round 5.
    if (practiceStageIsExtra(index)) std::snprintf(buf, sizeof buf, "EXTRA STAGE %d", index - 19);
    else if (index % 5 == 4) std::snprintf(buf, sizeof buf, "ROUND %d FINAL", index / 5 + 1);
    else std::snprintf(buf, sizeof buf, "ROUND %d STAGE %d", index / 5 + 1, index % 5 + 1);
    return buf;
}

const char* practiceStageTitle(int index)
{
    return index >= 0 && index < kPracticeStageCount ? kStages[index].title : "?";
}

std::vector<uint8_t> encodePracticeFile(uint32_t reached)
{
    reached = (reached & kAllStages) | 1u;
    std::vector<uint8_t> bytes(kMagic, kMagic + 8);
    bytes.push_back(kVersion);
    // Lowest byte first whatever the machine: stages 0 and 2 make the mask 5, stored as 05 00 00
    // 00.
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(reached >> (8 * i)));
    return bytes;
}

bool decodePracticeFile(const std::vector<uint8_t>& bytes, uint32_t& reached, std::string& reason)
{
    // The exact size is checked first, since the reads up to bytes[12] below rely on it. reached
    // is assigned only after the last check passes.
    if (bytes.size() != kPracticeFileSize) return reason = "wrong size (" + std::to_string(bytes.size()) + " bytes)", false;
    if (std::memcmp(bytes.data(), kMagic, 8) != 0) return reason = "not a practice file", false;
    if (bytes[8] != kVersion) return reason = "unknown version " + std::to_string(bytes[8]), false;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(bytes[9 + i]) << (8 * i);
    if (bits & ~kAllStages) return reason = "names stages that do not exist", false;
    reached = bits | 1u;
    return true;
}

void loadPracticeFile()
{
    // Set even if the read below fails, so practiceReachedStages does not retry a bad file on each
    // call.
    loaded = true;
    reachedBits = 1;
    fileKept = false;
    removeStaleTemporaries(savePath(kPracticeFile));
    // One byte more than a good file, so a longer one is told apart.
    const FileRead file = readRegularFile(savePath(kPracticeFile), kPracticeFileSize + 1);
    std::string reason;
    if (file.status == FileRead::Missing) reason = "missing";
    else if (!file.ok()) reason = file.reason();
    else if (decodePracticeFile(file.bytes, reachedBits, reason)) return;
    reachedBits = 1;
    AppLog(("practice.dat: " + reason + "; only the first stage is open for practice").c_str());
    if (file.status == FileRead::Missing) return;
    // The player's unlocks are never written over: a damaged file is moved
    // aside first, and one that cannot be read or moved is left alone.
    std::string error;
    // Only a file that was read but did not decode is moved; an empty name covers both an
    // unreadable file and a failed move.
    const std::string keptAs = file.ok() ? moveAside(savePath(kPracticeFile), error) : std::string();
    if (keptAs.empty()) {
        fileKept = true;
        postSaveNotice(damagedFileKeptNotice(kPracticeFile, file.ok() ? error : reason));
        return;
    }
    postSaveNotice(damagedFileNotice(kPracticeFile, reason, keptAs));
}

uint32_t practiceReachedStages()
{
    if (!loaded) loadPracticeFile();
    return reachedBits;
}

void markStageReached(const std::string& script)
{
    const int index = practiceStageIndex(script);
    if (index < 0 || playbackOnly) return;
    const uint32_t before = practiceReachedStages();
    const uint32_t after = before | (1u << index);
    if (after == before) return;
    // Memory is updated before the fileKept test, so the stage opens for this run even when
    // nothing may be written.
    reachedBits = after;
    const std::vector<uint8_t> bytes = encodePracticeFile(after);
    if (fileKept) return;
    std::string error;
    if (!writeFileAtomically(savePath(kPracticeFile), bytes.data(), bytes.size(), &error))
        postSaveNotice(saveFailedNotice(error + "; the stage stays open for this run only"));
}
