/*
 * Keeps the dialog's state and moves it between the settings file, the older release's registry
 * key and the check boxes. formLoad migrates first and then loads, so carried-over values arrive
 * through the file like others. The first four of the 32 bytes mirror checks_: checksFromBytes
 * copies them one way, saveConfig the other.
 */
#include "FormMainLogic.hpp"

#include <utility>

namespace qtrcfg {

namespace {

bool validBox(CheckBox box)
{
    return box >= 0 && box < kCheckBoxCount;
}

} // namespace

FormMainLogic::FormMainLogic(std::filesystem::path configPath)
    : configPath_(std::move(configPath))
{
}

bool FormMainLogic::checked(CheckBox box) const
{
    return validBox(box) && checks_[static_cast<std::size_t>(box)];
}

void FormMainLogic::setChecked(CheckBox box, bool ticked)
{
    if (validBox(box))
        checks_[static_cast<std::size_t>(box)] = ticked;
}

void FormMainLogic::setDefaults()
{
    // Bytes 12 to 31 keep what they held, and checks_ is not touched. The four leading zeros stand
    // for unticked boxes.
    static constexpr std::uint8_t defaults[12] = {0, 0, 0, 0, 85, 100, 1, 2, 3, 1, 2, 3};
    for (std::size_t i = 0; i < sizeof defaults; ++i)
        configBytes[i] = defaults[i];
}

Result FormMainLogic::saveConfig()
{
    for (int i = 0; i < kCheckBoxCount; ++i)
        configBytes[static_cast<std::size_t>(i)] = checks_[static_cast<std::size_t>(i)] ? 1 : 0;
    return writeConfigHead(configPath_, configBytes);
}

void FormMainLogic::checksFromBytes()
{
    // Any nonzero byte is "on", as the game reads it.
    for (int i = 0; i < kCheckBoxCount; ++i)
        checks_[static_cast<std::size_t>(i)] = configBytes[static_cast<std::size_t>(i)] != 0;
}

Result FormMainLogic::readExisting()
{
    // Whatever a short file lacks comes from the defaults.
    configBytes = ConfigBytes{};
    // The order matters: clear, set defaults, then read over them. A 6-byte file supplies bytes 0
    // to 5, the defaults supply 6 to 11, and the rest stay zero.
    setDefaults();
    std::size_t count = 0;
    return readConfigHead(configPath_, configBytes, count);
}

Result FormMainLogic::loadConfig()
{
    bool exists = false;
    if (Result s = configFileExists(configPath_, exists); !s)
        return s;
    if (!exists) {
        setDefaults();
        // saveConfig takes bytes 0 to 3 from checks_, not from the defaults. In a new object all
        // four are false, so both agree.
        if (Result s = saveConfig(); !s)
            return s;
    }
    if (Result s = readExisting(); !s)
        return s;
    checksFromBytes();
    return Result::success();
}

std::uint32_t FormMainLogic::readRegistryDword(const RegistryKey& key, std::string_view valueName)
{
    std::uint32_t value = 0;
    return RegistryStore::queryDword(key, valueName, value) ? value : 0;
}

Result FormMainLogic::migrate(RegistryStore& registry)
{
    std::optional<RegistryKey> key = registry.openKey(kOldReleaseKey);
    if (!key)
        return Result::success();
    // A missing value reads as 0 and so turns its setting off.
    const bool windowMode = readRegistryDword(*key, kOldWindowModeValue) != 0;
    const bool useTimer = readRegistryDword(*key, kOldUseTimerValue) != 0;
    const bool keyBind = readRegistryDword(*key, kOldKeyBindValue) != 0;
    RegistryStore::closeKey(*key);

    bool exists = false;
    if (Result s = configFileExists(configPath_, exists); !s)
        return s;
    if (exists) {
        // Reading first keeps the bytes the old key knows nothing of, such as byte 3 for the
        // colour depth. Bytes 0 to 2 are then overwritten, so the old key wins over the file.
        if (Result s = readExisting(); !s)
            return s;
    } else {
        setDefaults();
    }
    configBytes[CheckWinMode] = windowMode ? 1 : 0;
    configBytes[CheckTimerMethod] = useTimer ? 1 : 0;
    configBytes[CheckKeyKXCompat] = keyBind ? 1 : 0;
    // The key goes only once its values are safely in the file, so a failed
    // write loses nothing.
    if (Result s = writeConfigHead(configPath_, configBytes); !s)
        return s;
    setChecked(CheckWinMode, windowMode);
    setChecked(CheckTimerMethod, useTimer);
    setChecked(CheckKeyKXCompat, keyBind);
    if (Result s = registry.deleteKey(kOldReleaseKey); !s)
        registryWarning = "the old settings were carried over but not removed: " + s.message;
    return Result::success();
}

Result FormMainLogic::formLoad(RegistryStore* registry)
{
    registryWarning.clear();
    if (registry) {
        if (Result s = migrate(*registry); !s)
            return s;
    }
    if (Result s = loadConfig(); !s)
        return s;
    language = readLanguage(languagePath());
    listClick(0);
    return Result::success();
}

Result FormMainLogic::commandOK()
{
    // The settings go first: if they fail, the language file is not written. If only the language
    // fails, the settings are already saved.
    if (Result s = saveConfig(); !s)
        return s;
    return writeLanguage(languagePath(), language);
}

void FormMainLogic::listClick(int entry)
{
    // An entry out of range is ignored, so one page is always selected.
    if (entry >= 0 && entry < kPageCount)
        selectedEntry_ = entry;
}

} // namespace qtrcfg
