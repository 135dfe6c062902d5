#pragma once
// practice.dat: which stages the player has reached in a real game, so the
// title's Practice item can offer them. A file of its own beside rank.dat,
// whose bytes it never touches.
//
// Layout: "QTRPRAC" 0x1a, one version byte (1), then a u32 (little-endian)
// whose bit i says stage i of practiceStages() was reached: 13 bytes. Any
// other content is refused; a refused or missing file counts as "only the
// first stage reached".

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr const char* kPracticeFile = "practice.dat";
constexpr size_t kPracticeFileSize = 13;
constexpr int kPracticeStageCount = 22;

// The stage scripts practice can start, in game order: the twenty normal
// stages, then the two extra stages.
const char* practiceStageScript(int index); // null outside 0..21
// The index of a stage script (either path separator), or -1.
int practiceStageIndex(const std::string& script);
// True for the extra game's stages.
bool practiceStageIsExtra(int index);
// "ROUND 2 STAGE 3", "ROUND 4 FINAL", "EXTRA STAGE 1".
std::string practiceStageCaption(int index);
// The stage's own name: "The Heath Road"; "?" outside the list.
const char* practiceStageTitle(int index);

// Stage bits; the first stage is always set.
std::vector<uint8_t> encodePracticeFile(uint32_t reached);
// False with a reason when the bytes are not a practice file.
bool decodePracticeFile(const std::vector<uint8_t>& bytes, uint32_t& reached, std::string& reason);

// The reached stages (loaded from practice.dat on first use).
uint32_t practiceReachedStages();
// Reloads practice.dat now; a missing or bad file is logged to AppLog.txt.
void loadPracticeFile();
// Marks a stage script as reached and writes practice.dat when that adds a
// stage. Scripts outside the list are ignored. Nothing is written while a
// replay plays.
void markStageReached(const std::string& script);

// What the practice screen chose, kept for "Retry stage".
struct PracticeChoice {
    int stage = -1;    // index into the practice stage list (-1: none chosen yet)
    bool expert = false;
    int character = 0; // 0..7
    int player = 0;    // who started it (0 or 1)
};
extern PracticeChoice practiceChoice;
