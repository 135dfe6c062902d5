/*
 * Shows the settings as a list of items that hold their own copies of the values, and edits those
 * copies until they are saved. The constructor fills the list from settings; update moves the
 * cursor, lets react change the item under it or raise confirm, then carries out the confirmed
 * action. Saving writes the items back to settings and to the language global, and a true return
 * from update says the screen is finished. The key page and the failed-save notice each take over
 * update while they are up.
 */
#include "frontend/ConfigScreen.h"

#include "frontend/FrontInput.h"
#include "platform/Kit.h"
#include "shell/Draw.h"
#include "shell/CommonAssets.h"
#include "shell/Input.h"
#include "shell/KeyHints.h"
#include "shell/Language.h"
#include "shell/MusicPlayer.h"
#include "shell/Sound.h"

#include <algorithm>

namespace {

using Kind = ConfigItem::Kind;
using Field = ConfigItem::Field;
using Action = ConfigItem::Action;

constexpr int kSliderWidth = 96;
constexpr int kButtonUseX = 320;
constexpr int kSampleSound = 33; // en_fire2: a sample of the effect volume

ConfigItem choiceItem(const char* label, int y, int valueX, std::vector<std::string> options, Field field)
{
    ConfigItem item;
    item.kind = Kind::choice;
    item.label = label;
    item.labelX = 16;
    item.labelY = item.valueY = y;
    item.valueX = valueX;
    item.options = std::move(options);
    // Counted from item.options because the parameter has already been moved from.
    item.maximum = static_cast<int>(item.options.size()) - 1;
    item.field = field;
    return item;
}

ConfigItem sliderItem(const char* label, int y, Field field)
{
    ConfigItem item;
    item.kind = Kind::slider;
    item.label = label;
    item.labelX = 16;
    item.labelY = item.valueY = y;
    item.valueX = 192;
    item.minimum = 0;
    item.maximum = 100;
    item.field = field;
    return item;
}

// A pad item has no range, so maximum carries the player and minimum the button; react,
// readConfigValue and writeConfigValue read them back that way. Player index 1 with button 2 puts
// the label at x 176, y 344 and the right edge of the number at x 304.
ConfigItem padItem(const char* label, int player, int button)
{
    ConfigItem item;
    item.kind = Kind::padButton;
    item.label = label;
    item.labelX = 16 + 160 * player;
    item.labelY = item.valueY = 296 + 24 * button;
    item.valueX = 144 + 160 * player; // right edge of the number
    item.maximum = player;
    item.minimum = button;
    item.field = Field::padButton;
    return item;
}

ConfigItem actionItem(const char* label, int y, Action act)
{
    ConfigItem item;
    item.kind = Kind::action;
    item.label = label;
    item.labelX = 16;
    item.labelY = y;
    item.act = act;
    return item;
}

bool isVolume(const ConfigItem& item) { return item.field == Field::musicVolume || item.field == Field::soundVolume; }

// Takes the first item bound to the field. Without such an item the answer is 0, which
// previewVolumes would apply as the volume.
int valueOf(const std::vector<ConfigItem>& items, Field field)
{
    for (const ConfigItem& item : items)
        if (item.field == field) return item.value;
    return 0;
}

} // namespace

// The order here is the order the cursor walks, and "Save and return" has to stay last: Fire B in
// update jumps to the last item, whatever it is.
std::vector<ConfigItem> buildConfigItems(const Settings& s)
{
    std::vector<ConfigItem> items = {
        choiceItem("Difficulty", 88, 208, {"NORMAL", "EXPERT"}, Field::expert),
        // Three leading spaces: "WITH" ends where "WITHOUT" ends.
        choiceItem("Demo Scene", 120, 192, {"   WITH", "WITHOUT"}, Field::skipDemo),
        sliderItem("BGM Volume", 152, Field::musicVolume),
        sliderItem("SE Volume", 184, Field::soundVolume),
        // Each language by its own name, in the kit font (drawn apart).
        choiceItem("Language", 208, 192, {"English", "日本語"}, Field::language),
        padItem("FireA", 0, 0),
        padItem("FireB", 0, 1),
        padItem("Start", 0, 2),
        padItem("FireA", 1, 0),
        padItem("FireB", 1, 1),
        padItem("Start", 1, 2),
        // The second page: the players' keyboard keys.
        actionItem("Keyboard Keys", 376, Action::keyboardKeys),
        actionItem("Reset to default", 400, Action::resetToDefault),
        actionItem("Save and return", 424, Action::saveAndReturn),
    };
    for (ConfigItem& item : items) item.value = readConfigValue(item, s);
    return items;
}

// Gives the field in the integer form the items use, a switch as 1 or 0. The language comes from
// its global and not from s, so resetToDefault puts back the language in force, undoing just an
// unsaved choice.
int readConfigValue(const ConfigItem& item, const Settings& s)
{
    switch (item.field) {
    case Field::expert: return s.expert ? 1 : 0;
    case Field::skipDemo: return s.skipDemo ? 1 : 0;
    case Field::musicVolume: return s.musicVolume;
    case Field::soundVolume: return s.soundVolume;
    case Field::padButton:
        // Player and button are checked before they index the array. An item outside two players
        // and three buttons reads 0, and writeConfigValue drops its value.
        if (item.maximum < 0 || item.maximum > 1 || item.minimum < 0 || item.minimum > 2) return 0;
        return s.padButton[item.maximum][item.minimum];
    case Field::language: return language == Language::Japanese ? 1 : 0;
    default: return 0;
    }
}

// The reverse of readConfigValue. Both must map a field alike: 1 stands for EXPERT, WITHOUT and
// Japanese in either direction, matching the option order in buildConfigItems.
void writeConfigValue(const ConfigItem& item, Settings& s)
{
    switch (item.field) {
    case Field::expert: s.expert = item.value != 0; break;
    case Field::skipDemo: s.skipDemo = item.value != 0; break;
    case Field::musicVolume: s.musicVolume = item.value; break;
    case Field::soundVolume: s.soundVolume = item.value; break;
    case Field::padButton:
        if (item.maximum >= 0 && item.maximum <= 1 && item.minimum >= 0 && item.minimum <= 2)
            s.padButton[item.maximum][item.minimum] = item.value;
        break;
    case Field::language: language = item.value == 1 ? Language::Japanese : Language::English; break;
    default: break;
    }
}

ConfigScreen::ConfigScreen() : items(buildConfigItems(settings)) {}

// Changes item.value or raises confirm and leaves settings alone, so an edit does not count as
// saved until saveAndReturn.
void ConfigScreen::react(ConfigItem& item)
{
    switch (item.kind) {
    case Kind::choice: {
        const int count = static_cast<int>(item.options.size());
        if (count == 0) break;
        // Wraps at both ends: with two options, Right on 1 gives 0 and Left on 0 gives 1.
        if (eitherPressed(BtnRight)) item.value = item.value + 1 >= count ? 0 : item.value + 1;
        if (eitherPressed(BtnLeft)) item.value = item.value <= 0 ? count - 1 : item.value - 1;
        break;
    }
    case Kind::slider: {
        // After 8 frames of holding the value moves by one every frame.
        auto acts = [](int button) {
            return eitherPressed(button) || playerHeld(0, button) > 8 || playerHeld(1, button) > 8;
        };
        if (acts(BtnRight) && item.value < item.maximum) ++item.value;
        if (acts(BtnLeft) && item.value > item.minimum) --item.value;
        break;
    }
    case Kind::padButton: {
        // The button held now is learnt at once; keys do not change it.
        const int button = firstPressedPadButton(item.maximum);
        // A result of 0 or less keeps the old assignment, so merely resting the cursor here
        // changes nothing.
        if (button > 0) item.value = button;
        break;
    }
    case Kind::action:
        if (eitherPressed(BtnFireA)) confirm = 1;
        break;
    default: break;
    }
}

// Puts the defaults into the items only; settings and the file keep their values until "Save and
// return". The new volumes are heard at once.
void ConfigScreen::resetToDefault()
{
    const SettingsBytes bytes = defaultSettingsBytes();
    const Settings defaults = decodeSettings(bytes.data(), bytes.size());
    for (ConfigItem& item : items)
        if (item.field != Field::none) item.value = readConfigValue(item, defaults);
    previewVolumes();
}

bool ConfigScreen::saveAndReturn()
{
    // The items are copied out first because the calls below take no arguments and so get nothing
    // from the items themselves.
    for (const ConfigItem& item : items) writeConfigValue(item, settings);
    applyPadButtons();
    previewVolumes();
    // lang.cfg failing is logged; qtr.cfg failing is shown.
    saveLanguage();
    // A true result is the failure here. The values written above stay in settings for this run,
    // and saveFailed makes update wait for a key before leaving.
    if (saveSettings()) {
        saveFailed = true;
        return false;
    }
    return true;
}

// Reads the volumes from the items rather than from settings, so a change is heard before it is
// saved.
void ConfigScreen::previewVolumes()
{
    if (musicPlayer) musicPlayer->setVolume(valueOf(items, Field::musicVolume));
    soundVolume = valueOf(items, Field::soundVolume);
}

bool ConfigScreen::update()
{
    ++frame;
    if (keyPage) {
        // The page gets the whole update, and the answer is false even when it closes, so the
        // press that closed it cannot also act on an item in the same update.
        if (keyPage->update()) keyPage.reset();
        return false;
    }
    // With the notice up the list is frozen, and Fire A, Fire B or Start leaves the screen without
    // another attempt to save.
    if (saveFailed) return eitherPressed(BtnFireA) || eitherPressed(BtnFireB) || eitherPressed(BtnStart);
    const int count = static_cast<int>(items.size());
    if (count == 0) return true;
    if (eitherPressed(BtnDown)) cursor = cursor + 1 >= count ? 0 : cursor + 1;
    if (eitherPressed(BtnUp)) cursor = cursor <= 0 ? count - 1 : cursor - 1;
    ConfigItem& item = items[cursor];
    react(item);
    // Cleared before the action runs, so one press of Fire A carries out one action.
    if (confirm) {
        confirm = 0;
        if (item.act == Action::keyboardKeys) {
            keyPage = std::make_unique<KeyConfigPage>();
            return false;
        }
        if (item.act == Action::resetToDefault) resetToDefault();
        else if (item.act == Action::saveAndReturn && saveAndReturn()) return true;
        if (saveFailed) return false;
    }
    // Back jumps to the way out; on a pad-button item the press may be the
    // button being assigned.
    if (eitherPressed(BtnFireB) && item.kind != Kind::padButton) cursor = count - 1;
    // Looked up again through cursor, since Fire B may just have moved it off the volume item. The
    // sample sound plays at every 60th update while the cursor is on either volume.
    if (isVolume(items[cursor])) {
        previewVolumes();
        if (frame % 60 == 0) playSound(kSampleSound);
    }
    return false;
}

void ConfigScreen::draw()
{
    if (keyPage) {
        keyPage->draw();
        return;
    }
    SetBlend(1, 255);
    SetBrightness(255, 255, 255);
    drawBitmapText(56, 40, font16, "Configuration");
    drawBitmapText(48, 232, font16, "Gamepad Assign");
    drawBitmapText(16, 264, font16, "Player 1");
    drawBitmapText(176, 264, font16, "Player 2");
    // What each pad button does, beside its row of both players rather than
    // squeezed between the rows.
    SetBrightness(224, 224, 224);
    drawBitmapText(kButtonUseX, 300, font8, "(OK/DECIDE)");
    drawBitmapText(kButtonUseX, 324, font8, "(BACK/CANCEL)");
    drawBitmapText(kButtonUseX, 348, font8, "(SKIP DEMO)");
    SetBrightness(255, 255, 255);
    drawKeyHint(16, 446, "CHOOSE", "選ぶ", pairHint(BtnUp, BtnDown), 216);
    drawKeyHint(224, 446, "DECIDE", "決定", buttonHint(BtnFireA));
    drawKeyHint(16, 446 + kKeyHintLine, "CHANGE", "変える", pairHint(BtnLeft, BtnRight), 216);
    drawKeyHint(224, 446 + kKeyHintLine, "TO SAVE", "保存へ", buttonHint(BtnFireB));
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const ConfigItem& item = items[i];
        // Only the label is dimmed when the cursor is elsewhere; the blend returns to 255 before
        // the value is drawn.
        SetBlend(1, i == cursor ? 255 : 128);
        drawBitmapText(item.labelX, item.labelY, font16, item.label);
        SetBlend(1, 255);
        switch (item.kind) {
        case Kind::choice:
            // An index outside the options would read past the vector, so the value is left blank
            // and just the label shows.
            if (item.value < 0 || item.value >= static_cast<int>(item.options.size())) break;
            if (item.field == Field::language)
                DrawTextWithFont(item.valueX, item.valueY, item.options[item.value].c_str(), ColorOf(255, 255, 255),
                    uiFont15);
            else
                drawBitmapText(item.valueX, item.valueY, font16, item.options[item.value]);
            break;
        case Kind::slider: {
            FillRect(item.valueX, item.valueY, item.valueX + kSliderWidth, item.valueY + 16, ColorOf(64, 0, 0));
            // Divided as double because 50 / 100 in integers would be 0: a value of 50 gives 0.5 *
            // 96 = 48 pixels. A maximum of 0 gives an empty bar instead of a division by zero.
            int filled = item.maximum > 0 ? static_cast<int>(static_cast<double>(item.value) / item.maximum * kSliderWidth) : 0;
            // A value from a hand-edited file may lie outside the bar.
            filled = std::clamp(filled, 0, kSliderWidth);
            FillRect(item.valueX, item.valueY, item.valueX + filled, item.valueY + 16, ColorOf(224, 0, 0));
            break;
        }
        case Kind::padButton: drawNumber(item.value, item.valueX, 1, item.valueY, 0); break;
        default: break;
        }
    }
    if (!saveFailed) return;
    // The failed save, said plainly over the items.
    SetBlend(1, 224);
    FillRect(24, 196, 408, 292, ColorOf(64, 0, 0));
    SetBlend(1, 255);
    FillRect(24, 196, 408, 198, ColorOf(224, 96, 96));
    FillRect(24, 290, 408, 292, ColorOf(224, 96, 96));
    SetBrightness(255, 160, 160);
    drawBitmapText(40, 208, font16, "qtr.cfg was NOT saved");
    SetBrightness(255, 255, 255);
    drawBitmapText(40, 236, fontHalf16, "The old file is unchanged. These");
    drawBitmapText(40, 252, fontHalf16, "settings last until you quit.");
    SetBrightness(224, 224, 224);
    drawBitmapText(40, 272, font8, "Press FireA to return");
    // Full brightness is put back so that the grey of the last line does not carry over into
    // whatever is drawn next.
    SetBrightness(255, 255, 255);
}
