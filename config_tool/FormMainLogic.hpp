#pragma once

#include "ConfigFile.hpp"
#include "DialogTexts.hpp"
#include "RegistryStore.hpp"
#include "Result.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qtrcfg {

// The key and values the older release kept its three settings in.
inline constexpr const char* kOldReleaseKey = "Software\\Lanternfold Works\\Veilmoor Cogsaga";
inline constexpr const char* kOldWindowModeValue = "GWindowMode";
inline constexpr const char* kOldUseTimerValue = "GUseTimer";
inline constexpr const char* kOldKeyBindValue = "CKX05CompatKeyBind";

// The four check boxes, numbered by the file byte each one edits.
enum CheckBox : int {
    CheckWinMode = 0,
    CheckTimerMethod = 1,
    CheckKeyKXCompat = 2,
    Check32bpp = 3,
};
inline constexpr int kCheckBoxCount = 4;
inline constexpr int kPageCount = 2;

// Everything the settings dialog does, without its widgets: the 32 bytes it
// holds, the check box states, the page list, and the file and store work.
class FormMainLogic {
public:
    explicit FormMainLogic(std::filesystem::path configPath);

    const std::filesystem::path& configPath() const { return configPath_; }

    // Bytes past 3 are carried through from the file unchanged.
    ConfigBytes configBytes{};

    bool checked(CheckBox box) const;
    void setChecked(CheckBox box, bool ticked);

    // The tool's own defaults for bytes 0 to 11 (16-bit colour, unlike the
    // game's default file).
    void setDefaults();
    // Check boxes into bytes 0 to 3, then the 32 bytes to the file.
    Result saveConfig();
    // Creates the file with the defaults when missing, then reads it. A file
    // shorter than 32 bytes keeps the defaults for the bytes it lacks.
    Result loadConfig();

    // The registry value as a 32-bit number, 0 when it cannot be read.
    static std::uint32_t readRegistryDword(const RegistryKey& key, std::string_view valueName);

    // What happens as the dialog opens: carries over the older release's
    // values if its key is in `registry` (which may be null), loads the file
    // and shows the first page.
    Result formLoad(RegistryStore* registry);
    // Set by formLoad when the old key was carried over but could not be
    // removed; the tool goes on, the next start would carry it over again.
    std::string registryWarning;

    // The page list: selecting entry i shows frame i and hides the other.
    void listClick(int entry);
    int selectedEntry() const { return selectedEntry_; }
    bool frameVisible(int frame) const { return frame == selectedEntry_; }

    // The dialog's language: Japanese until formLoad reads lang.cfg beside
    // the settings file (or the locale without one); OK writes it back.
    Language language = Language::Japanese;
    std::filesystem::path languagePath() const { return configPath_.parent_path() / "lang.cfg"; }

    // OK: saves (the caller then closes). Cancel and closing the window
    // write nothing, so they need no operation here.
    Result commandOK();

private:
    void checksFromBytes();
    Result readExisting();
    Result migrate(RegistryStore& registry);

    std::filesystem::path configPath_;
    std::array<bool, kCheckBoxCount> checks_{};
    int selectedEntry_ = 0;
};

} // namespace qtrcfg
