/*
 * Turns effect ids into at most one sample start per frame. initAudio opens the output and zeroes
 * the handle table, so loadSoundTable has to run after it. playSound looks the handle up and marks
 * the id in soundPlayedThisFrame; that mark blocks repeats until clearSoundFrameFlags wipes it.
 */
#include "shell/Sound.h"

#include "platform/Audio.h"
#include "platform/Kit.h"
#include "shell/FrameState.h"

#include <cstring>

uint32_t soundTable[kSoundIds];
int soundVolume = 100;

namespace {

struct SoundFile {
    int id;
    const char* path;
};

// Loaded in this order at start-up.
constexpr SoundFile kSoundFiles[] = {
    {0, "sfx/pl_fire1.wav"},
    {1, "sfx/pl_fire2.wav"},
    {16, "sfx/en_hit.wav"},
    {17, "sfx/pl_lost.wav"},
    {18, "sfx/en_bomb1.wav"},
    {19, "sfx/en_bomb2.wav"},
    {20, "sfx/boss_bomb.wav"},
    {21, "sfx/en_bomb3.wav"},
    {22, "sfx/spell.wav"},
    {23, "sfx/spellbrk.wav"},
    {24, "sfx/pl_lfire1.wav"},
    {25, "sfx/sword.wav"},
    {26, "sfx/charge.wav"},
    {32, "sfx/en_fire1.wav"},
    {33, "sfx/en_fire2.wav"},
    {34, "sfx/en_fire3.wav"},
    {35, "sfx/en_fire4.wav"},
    {36, "sfx/en_laser.wav"},
    {50, "sfx/menu_sel.wav"},
    {51, "sfx/menu_ok.wav"},
    {52, "sfx/menu_can.wav"},
    {53, "sfx/rescue.wav"},
    {54, "sfx/time.wav"},
};

} // namespace

void initAudio()
{
    AudioInit(44100);
    AudioStart();
    AppLog("BASSシステムを初期化 freq:44100 16bit Stereo.");
    DebugClear();
    clearSoundFrameFlags();
    std::memset(soundTable, 0, sizeof soundTable);
    soundVolume = 100;
}

void loadSoundTable()
{
    for (const SoundFile& f : kSoundFiles) soundTable[f.id] = SampleLoad(f.path);
}

void clearSoundFrameFlags()
{
    std::memset(soundPlayedThisFrame, 0, sizeof soundPlayedThisFrame);
}

void playSound(int id)
{
    // The range test comes first so that a bad id never indexes the flags. Ten calls with id 16 in
    // one frame start en_hit.wav once.
    if (id < 0 || id >= kSoundIds || soundPlayedThisFrame[id]) return;
    SamplePlay(soundTable[id], soundVolume);
    soundPlayedThisFrame[id] = 1;
}
