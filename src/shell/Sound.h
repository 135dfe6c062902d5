#pragma once
// Sound effects by id: at most one start per id per frame.

#include <cstdint>

constexpr int kSoundIds = 256;
extern uint32_t soundTable[kSoundIds];
extern int soundVolume;

void initAudio();
// Load the game's own effects into their ids (start-up).
void loadSoundTable();
// Start effect `id` unless it already started this frame. Ids outside
// 0..255 are ignored.
void playSound(int id);
void clearSoundFrameFlags();
