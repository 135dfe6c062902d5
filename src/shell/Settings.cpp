#include "shell/Settings.h"

#include "platform/Kit.h"
#include "shell/AtomicFile.h"
#include "shell/Fatal.h"
#include "shell/FileIO.h"
#include "shell/FileLocations.h"
#include "shell/FrameState.h"

#include <cstdio>
#include <cstdlib>
#include <string>

Settings settings;

SettingsBytes defaultSettingsBytes()
{
    SettingsBytes b{};
    b[3] = 1;
    b[4] = 85;
    b[5] = 100;
    const uint8_t pads[6] = {1, 2, 3, 1, 2, 3};
    for (int i = 0; i < 6; ++i) b[6 + i] = pads[i];
    return b;
}

Settings decodeSettings(const uint8_t* bytes, size_t size)
{
    SettingsBytes b = defaultSettingsBytes();
    for (size_t i = 0; i < size && i < kSettingsSize; ++i) b[i] = bytes[i];
    Settings s;
    s.windowed = b[0] != 0;
    s.useTimer = b[1] != 0;
    s.altKeyLayout = b[2] != 0;
    s.colorDepth = b[3] != 0 ? 32 : 16;
    s.musicVolume = b[4];
    s.soundVolume = b[5];
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 3; ++k) s.padButton[p][k] = b[6 + 3 * p + k];
    s.expert = b[12] != 0;
    s.skipDemo = b[13] != 0;
    s.extraUnlocked = b[31] != 0;
    return s;
}

SettingsBytes encodeSettings(const Settings& s)
{
    SettingsBytes b{};
    b[0] = s.windowed ? 1 : 0;
    b[1] = s.useTimer ? 1 : 0;
    b[2] = s.altKeyLayout ? 1 : 0;
    b[3] = s.colorDepth == 32 ? 1 : 0;
    b[4] = static_cast<uint8_t>(s.musicVolume);
    b[5] = static_cast<uint8_t>(s.soundVolume);
    for (int p = 0; p < 2; ++p)
        for (int k = 0; k < 3; ++k) b[6 + 3 * p + k] = static_cast<uint8_t>(s.padButton[p][k]);
    b[12] = s.expert ? 1 : 0;
    b[13] = s.skipDemo ? 1 : 0;
    // Byte 31 stays 0: rank.dat keeps the lasting unlock flag.
    return b;
}

bool createDefaultSettings()
{
    SettingsBytes b = defaultSettingsBytes();
    if (writeFileAtomically(savePath(kSettingsFile), b.data(), b.size())) return true;
    ShowMessageBox("VeilmoorCogsaga", "設定ファイルの新規作成に失敗しました。", true);
    return false;
}

void loadSettings()
{
    removeStaleTemporaries(savePath(kSettingsFile));
    // Missing file: create it with the defaults, then read it back. Only a
    // missing file is created: one that is there but cannot be read is the
    // player's, and is never replaced. A file that can be created but never
    // read back would loop forever, so the retries are bounded.
    for (int attempt = 0;; ++attempt) {
        const FileRead file = readRegularFile(savePath(kSettingsFile), kSettingsSize);
        if (file.ok()) {
            settings = decodeSettings(file.bytes.data(), file.bytes.size());
            return;
        }
        if (file.status != FileRead::Missing || attempt == 3) {
            const std::string text =
                std::string("設定ファイル ") + savePath(kSettingsFile) + " を読み込めませんでした: " + file.reason();
            ShowMessageBox("VeilmoorCogsaga", text.c_str(), true);
            std::fflush(stderr);
            std::_Exit(kFatalExitCode);
        }
        if (!createDefaultSettings()) {
            // The message has been shown; nothing else exists yet.
            std::fflush(stderr);
            std::_Exit(kFatalExitCode);
        }
    }
}

bool saveSettings()
{
    if (playbackOnly) return false;
    SettingsBytes b = encodeSettings(settings);
    if (writeFileAtomically(savePath(kSettingsFile), b.data(), b.size())) return false;
    AppLog("qtr.cfgの保存に失敗しました.");
    return true;
}
