/*
 * Lets the player pick a stage, difficulty and character for practice. The constructor lists the
 * reached stages and restores the last choice; update() edits local copies and writes them to
 * practiceChoice only on a decision, so backing out leaves the earlier choice alone. Both ways out
 * return true, and decided tells them apart. The stage is held as an index into the list, not as a
 * stage number.
 */
#include "frontend/PracticeScreen.h"

#include "frontend/FrontInput.h"
#include "platform/Kit.h"
#include "play/EntryStep.h"
#include "shell/CommonAssets.h"
#include "shell/Draw.h"
#include "shell/KeyHints.h"
#include "shell/Language.h"
#include "shell/PracticeFile.h"
#include "shell/Settings.h"
#include "shell/Sound.h"
#include "world/CharacterWalk.h"
#include "world/WalkPattern.h"

#include <string>

namespace {

constexpr int kLabelX = 32;
constexpr int kValueX = 144;
constexpr int kFirstRowY = 120;
constexpr int kRowStep = 56;

int wrap(int v, int n)
{
    // Keeps v in 0..n-1 for negative values as well: wrap(-1, 8) gives (-1 + 8) % 8 = 7. An n of
    // zero or less gives 0 instead of a division by zero.
    return n > 0 ? ((v % n) + n) % n : 0;
}

} // namespace

const char* crewName(int character)
{
    static const char* const names[kCharacterCount] = {"Hazel", "Juniper", "Rowan", "Tansy", "Bryony", "Yarrow",
        "Linden", "Myrtle"};
    // An index outside the table gives "?" rather than reading past it.
    return character >= 0 && character < kCharacterCount ? names[character] : "?";
}

PracticeScreen::PracticeScreen()
{
    // Bit i means stage i is reached: a mask of 5 makes the list 0, 2, and index 1 then means
    // stage 2.
    const uint32_t reached = practiceReachedStages();
    for (int i = 0; i < kPracticeStageCount; ++i)
        if (reached & (1u << i)) stages.push_back(i);
    // The list must not stay empty, because update() and draw() index it without a test.
    if (stages.empty()) stages.push_back(0);
    // Opens on the last choice when it is still open, else on the newest stage.
    stageAt = static_cast<int>(stages.size()) - 1;
    for (int i = 0; i < static_cast<int>(stages.size()); ++i)
        if (stages[i] == practiceChoice.stage) stageAt = i;
    // The difficulty of the settings the first time, the last one chosen after.
    expert = practiceChoice.stage < 0 ? settings.expert != 0 : practiceChoice.expert;
    // Wrapped because the value indexes characterWalk in draw().
    character = wrap(practiceChoice.character, kCharacterCount);
}

bool PracticeScreen::update()
{
    ++frame;
    if (eitherPressed(BtnFireB)) {
        playSound(kSoundBack);
        return true;
    }
    if (eitherPressed(BtnFireA) || eitherPressed(BtnStart)) {
        // Translates the list index back into the stage number that others use.
        practiceChoice.stage = stages[stageAt];
        practiceChoice.expert = expert;
        practiceChoice.character = character;
        decided = true;
        playSound(kSoundDecide);
        return true;
    }
    if (eitherPressed(BtnDown)) row = wrap(row + 1, kRows);
    if (eitherPressed(BtnUp)) row = wrap(row - 1, kRows);
    // Right wins when both directions act in one frame.
    const int step = eitherRepeats(BtnRight) ? 1 : eitherRepeats(BtnLeft) ? -1 : 0;
    if (step == 0) return false;
    switch (row) {
    case rowStage: stageAt = wrap(stageAt + step, static_cast<int>(stages.size())); break;
    // Two levels only, so left and right both flip it.
    case rowDifficulty: expert = !expert; break;
    case rowCrew: character = wrap(character + step, kCharacterCount); break;
    default: break;
    }
    playSound(kSoundCursor);
    return false;
}

void PracticeScreen::draw()
{
    SetBlend(1, 255);
    SetBrightness(255, 255, 255);
    drawBitmapText(56, 40, font16, "Practice");
    SetBrightness(224, 224, 224);
    if (language == Language::Japanese)
        DrawTextWithFont(56, 62, "1ステージだけ・コンティニューとランキングなし", ColorOf(224, 224, 224), uiFont12);
    else
        drawBitmapText(56, 64, fontHalf16, "One stage, no continue, no ranking.");
    SetBrightness(255, 255, 255);
    const char* labels[kRows] = {"Stage", "Level", "Crew"};
    const std::string values[kRows] = {practiceStageCaption(stages[stageAt]), expert ? "Expert" : "Normal",
        crewName(character)};
    for (int i = 0; i < kRows; ++i) {
        const int y = kFirstRowY + kRowStep * i;
        // The selected row is drawn at full strength, the others at about half.
        SetBlend(1, i == row ? 255 : 128);
        drawBitmapText(kLabelX, y, font16, labels[i]);
        drawBitmapText(kValueX, y, font16, values[i]);
        if (i == row) {
            drawBitmapText(kValueX - 20, y, font16, "<");
            // The right arrow follows the text at 16 pixels a character: "Normal" has six, so it
            // stands at 144 + 4 + 96 = 244.
            drawBitmapText(kValueX + 4 + 16 * static_cast<int>(values[i].size()), y, font16, ">");
        }
    }
    SetBlend(1, 255);
    // The stage's name and how many stages are open, small under the stage.
    SetBrightness(200, 200, 200);
    drawBitmapText(kValueX, kFirstRowY + 20, fontHalf16, practiceStageTitle(stages[stageAt]));
    // Shows the place in the list of reached stages, counted from 1, not the stage's own number.
    drawBitmapText(kValueX, kFirstRowY + 38, font8,
        "(" + std::to_string(stageAt + 1) + tr(" of ", " / ") + std::to_string(stages.size()) + tr(" reached)", ")"));
    SetBrightness(255, 255, 255);
    // The chosen character, walking in place beside its name.
    const WalkPattern& walk = characterWalk[character];
    // Each of the four cells stays for 8 frames, so the walk repeats every 32.
    const int cell = walk.cells[(frame / 8) % 4];
    // Placed past nine character widths, at 144 + 144 + 24 = 312, which clears the longest name
    // and its arrow.
    DrawSpriteRotated(kValueX + 16 * 9 + 24, kFirstRowY + kRowStep * rowCrew + 8, 2.0, 0.0, cell, true, false);
    SetBrightness(224, 224, 224);
    drawKeyHint(32, 320, "LINE", "選ぶ", pairHint(BtnUp, BtnDown));
    drawKeyHint(32, 336, "CHANGE", "変える", pairHint(BtnLeft, BtnRight));
    drawKeyHint(32, 360, "PLAY", "始める", pairHint(BtnFireA, BtnStart));
    drawKeyHint(32, 376, "BACK", "もどる", buttonHint(BtnFireB));
    SetBrightness(255, 255, 255);
}
