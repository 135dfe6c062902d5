#pragma once
// The configuration screen over the title: difficulty, the demo scenes,
// music and effect volumes and both players' pad buttons, and a second
// page for the keyboard keys (KeyConfigPage). Its one way out,
// "Save and return", stores the values in the settings, applies them and
// writes qtr.cfg. The volumes sound as set while the cursor is on them; the
// pad buttons take effect when saved. The items are a table (ConfigScreen.cpp).

#include "frontend/KeyConfigPage.h"
#include "frontend/TitleOverlay.h"
#include "shell/Settings.h"

#include <memory>
#include <string>
#include <vector>

struct ConfigItem {
    enum Kind { choice = 0,
        slider = 1,
        padButton = 3,
        action = 4 };
    // Where an item's value lives in the settings.
    enum class Field { none,
        expert,
        skipDemo,
        musicVolume,
        soundVolume,
        padButton,
        language }; // not in qtr.cfg: lang.cfg (shell/Language.h)
    enum class Action { none,
        resetToDefault,
        saveAndReturn,
        keyboardKeys };

    int kind = choice;
    int value = 0;   // option index, level or pad button number
    int maximum = 0; // slider: highest value; pad button: the player (0 or 1)
    int minimum = 0; // slider: lowest value; pad button: which button (0 FireA, 1 FireB, 2 Start)
    std::vector<std::string> options;
    std::string label;
    int labelX = 0, labelY = 0, valueX = 0, valueY = 0;
    Field field = Field::none;
    Action act = Action::none;
};

// The items with their values taken from `s` (the language from the
// current language).
std::vector<ConfigItem> buildConfigItems(const Settings& s);
int readConfigValue(const ConfigItem& item, const Settings& s);
void writeConfigValue(const ConfigItem& item, Settings& s);

class ConfigScreen : public TitleOverlay {
public:
    ConfigScreen();
    bool update() override;
    void draw() override;

    std::vector<ConfigItem> items;
    int cursor = 0;
    uint8_t confirm = 0;
    int frame = 0;
    // qtr.cfg could not be written: the screen says so and closes on the
    // next decide or back press (the values stay in effect for the run).
    bool saveFailed = false;
    // The keyboard page while it is open (it saves keys.cfg on its own).
    std::unique_ptr<KeyConfigPage> keyPage;

private:
    void react(ConfigItem& item);
    void resetToDefault();
    bool saveAndReturn();
    void previewVolumes();
};
