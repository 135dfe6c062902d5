#pragma once
// qtr.cfg: 32 raw bytes of start-up and game settings.

#include <array>
#include <cstddef>
#include <cstdint>

struct Settings {
    uint8_t windowed = 0;
    uint8_t useTimer = 0;
    uint8_t altKeyLayout = 0;
    uint8_t expert = 0;
    uint8_t skipDemo = 0;
    uint8_t extraUnlocked = 0;
    int colorDepth = 32;
    int musicVolume = 85;
    int soundVolume = 100;
    int padButton[2][3] = {{1, 2, 3}, {1, 2, 3}};
};

extern Settings settings;

constexpr const char* kSettingsFile = "qtr.cfg";
constexpr size_t kSettingsSize = 32;
using SettingsBytes = std::array<uint8_t, kSettingsSize>;

SettingsBytes defaultSettingsBytes();
// Bytes missing from a short file take their default values.
Settings decodeSettings(const uint8_t* bytes, size_t size);
SettingsBytes encodeSettings(const Settings& s);

void loadSettings();
bool createDefaultSettings();
// Writes qtr.cfg through the atomic writer. True = failure (as saveRankings);
// the old file is then left as it was and one line goes to the log.
bool saveSettings();
