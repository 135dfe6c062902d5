/*
 * Runs both players' entry into the game and draws the panel beside the field. Each update()
 * recounts gameState.activePlayers, which the spell-card bonus is later divided by, and steps both
 * players' entry before it advances the blink counters. draw() then picks each panel's layout from
 * the player's status and takes the stage's figures through HudStage, so it needs no play task of
 * its own. While the stage is paused the entry stands still but the counters run on.
 */
#include "play/SidebarTask.h"

#include "platform/Kit.h"
#include "play/EntryState.h"
#include "play/EntryStep.h"
#include "play/GameState.h"
#include "play/HudStage.h"
#include "play/StageTasks.h"
#include "shell/CommonAssets.h"
#include "shell/Draw.h"
#include "shell/Input.h"
#include "shell/KeyHints.h"
#include "shell/Language.h"
#include "shell/ScriptText.h"
#include "world/Truncate.h"

#include <string>
#include <string_view>

namespace {

constexpr int kPanelRight = 636;

// The player's own keys (or pad buttons) in the help lines.
std::string helpChoose(int player)
{
    const std::string turn = buttonPairLabel(player, BtnLeft, BtnRight), decide = buttonLabel(player, BtnFireA);
    return language == Language::Japanese ? turn + "で選択 " + decide + "で決定" : turn + " choose  " + decide + " decide";
}

std::string helpBack(int player)
{
    const std::string back = buttonLabel(player, BtnFireB);
    return language == Language::Japanese ? back + "でひとつ戻る" : back + " goes back a step";
}

// Kit-font text with a black shadow one pixel down and right.
void shadowedText(int x, int y, std::string_view text, int r, int g, int b, int font)
{
    const std::string s(text);
    DrawTextWithFont(x + 1, y + 1, s.c_str(), ColorOf(0, 0, 0), font);
    DrawTextWithFont(x, y, s.c_str(), ColorOf(r, g, b), font);
}

// A help line in the larger kit font when it fits the panel, else the
// smaller, else the smaller on two lines (long key names), never cut.
void helpText(int x, int y, const std::string& text)
{
    const int room = kPanelRight - x;
    if (TextWidthWithFont(text.c_str(), uiFont15) <= room) return shadowedText(x, y, text, 192, 255, 255, uiFont15);
    if (TextWidthWithFont(text.c_str(), uiFont12) <= room) return shadowedText(x, y, text, 192, 255, 255, uiFont12);
    // The English choose line has two spaces between its halves, so it breaks there: "X choose"
    // above "Y decide". Text without a double space breaks at its last space, and text with no
    // space at all stays on one line.
    size_t cut = text.find("  ");
    size_t skip = 2;
    if (cut == std::string::npos) cut = text.rfind(' '), skip = 1;
    if (cut == std::string::npos) return shadowedText(x, y, text, 192, 255, 255, uiFont12);
    shadowedText(x, y - 2, text.substr(0, cut), 192, 255, 255, uiFont12);
    shadowedText(x, y + 11, text.substr(cut + skip), 192, 255, 255, uiFont12);
}

void centred(const char* text, int x, int y)
{
    drawBitmapTextCentered(text, y, font16, x);
}

} // namespace

SidebarTask::SidebarTask()
{
    sidebarTask = this;
    sideImage = ImageLoad("img/sidebar.gfx");
    ImageLoadGridT("img/scorebrd.gfx", 2, 1, 2, 256, 128, true, boards);
    ImageLoadGridT("img/charaicons.gfx", 16, 8, 2, 32, 64, true, icons);
    // Cells 9 to 12 of the icon sheet. drawRoster() picks one by state minus CharInPlay, so their
    // order must follow the values of the character states.
    for (int k = 0; k < 4; ++k) markers[k] = icons[9 + k];
}

SidebarTask::~SidebarTask()
{
    // The test keeps another sidebar registered if one has taken the pointer since this one was
    // made.
    if (sidebarTask == this) sidebarTask = nullptr;
    // The markers share the icons' handles.
    for (int image : icons) ImageDelete(image);
    for (int image : boards) ImageDelete(image);
    ImageDelete(sideImage);
}

bool SidebarTask::close()
{
    // Only marks the task: the next update() returns true and so ends it before any further entry
    // step.
    closed = 1;
    return false;
}

bool SidebarTask::update()
{
    // Tested before `alive`, so that a sidebar that is not shown can still finish.
    if (closed) return true;
    if (!alive) return false;
    HudStage& stage = hudStage();
    // A talk event holds the entry too; the blinking goes on.
    if (!stage.paused()) {
        // Counted afresh each frame from the status before the player's own entry step, so a
        // change made in that step counts from the next frame.
        gameState.activePlayers = 0;
        for (int i = 0; i < 2; ++i) {
            const int status = gameState.players[i].status;
            if (lastStatus[i] != status) {
                // Both panels share helpFrame, so one player's change restarts the help cycle for
                // the other as well.
                helpFrame = 0;
                stateFrames[i] = 0;
            }
            lastStatus[i] = status;
            if (status != statusCode(EntryState::absent)) gameState.activePlayers += 1;
            entryStep(i, stateFrames[i]);
            // Stops at the largest int instead of overflowing, as a player may stay in one state
            // for the whole run.
            if (stateFrames[i] < 0x7fffffff) stateFrames[i] += 1;
        }
    }
    // The cycle of 360 serves two layouts: character choice splits it into halves of 180, spell
    // choice into thirds of 120.
    helpFrame = (helpFrame + 1) % 360;
    blinkFrame = (blinkFrame + 1) % 120;
    rosterFrame = (rosterFrame + 1) % 40;
    return false;
}

void SidebarTask::draw()
{
    if (!alive || !hudStage().exists()) return;
    SetFilterMode(0);
    SetBlend(1, 255);
    SetBrightness(255, 255, 255);
    DrawSprite(384, 0, sideImage, false);
    drawPanel(0);
    drawPanel(1);
    drawRoster();
    drawCounters();
}

void SidebarTask::drawPanel(int i)
{
    const PlayerRecord& player = gameState.players[i];
    const HudStage& stage = hudStage();
    const int top = 128 * i;
    // A status changed since the last update: the new state's animation
    // starts in this very frame.
    if (lastStatus[i] != player.status) stateFrames[i] = 0;
    // A character number outside the roster is allowed here: it gives icon -1, and the spell name
    // is not looked up for it.
    const int character = player.character;
    const bool known = character >= 0 && character < kCharacterCount;
    const int icon = known ? icons[character] : -1;

    SetBrightness(255, 255, 255);
    auto board = [&] {
        DrawSprite(384, top, boards[i], true);
    };
    auto numbers = [&] {
        drawNumber(player.score, 608, 7, top + 16, 1);
        drawNumber(truncToInt(player.contribution), 608, 7, top + 32, 1);
    };
    auto readyMark = [&] {
        drawBitmapText(528, top + 64, font16, known && stage.spellReady(character) ? "READY" : "-----");
    };

    switch (static_cast<EntryState>(player.status)) {
    case EntryState::absent:
        SetBrightness(255, 255, 0);
        centred("NOT ATTEND", 512, top + 32);
        SetBrightness(255, 255, 255);
        if (blinkFrame <= 60) {
            centred("JOIN IN", 512, top + 48);
            centred("ANYTIME", 512, top + 64);
        } else {
            centred("PRESS START", 512, top + 56);
        }
        break;
    case EntryState::waiting:
        board();
        numbers();
        if (blinkFrame < 60) centred("WAIT...", 512, top + 104);
        break;
    case EntryState::choosingCharacter: {
        board();
        numbers();
        readyMark();
        // The icon flips in over ten frames.
        const int n = stateFrames[i];
        // The height grows as 1 / (10 - n): 0.1 at frame 0, 0.2 at frame 5 and full size at frame
        // 9. The lower bound on n and the limit of 10 keep the divisor positive.
        const double scaleY = n >= 0 && n < 10 ? 1.0 / (10 - n) : 1.0;
        drawImageCentered(icon, true, 428, top + 64, 1.0, scaleY, 0.0);
        if (helpFrame >= 180) {
            helpText(425, top + 96, helpChoose(i));
        } else {
            SetBrightness(192, 255, 255);
            centred("SELECT NOW", 512, top + 104);
            SetBrightness(255, 255, 255);
        }
        break;
    }
    case EntryState::choosingSpell:
        board();
        numbers();
        readyMark();
        drawImageCentered(icon, true, 428, top + 64, 1.0, 1.0, 0.0);
        if (known) shadowedText(465, top + 82, scriptText(stage.selectedSpellName(character)), 192, 255, 255, uiFont12);
        if (helpFrame < 120) {
            SetBrightness(255, 192, 255);
            centred("CHOOSE SPELL", 512, top + 104);
            SetBrightness(255, 255, 255);
        } else if (helpFrame < 240) {
            helpText(425, top + 96, helpChoose(i));
        } else {
            helpText(442, top + 96, helpBack(i));
        }
        break;
    case EntryState::playing:
        board();
        // For a 32 by 64 icon this corner matches the centre (428, top + 64) used while choosing,
        // so the icon keeps its place when play begins.
        DrawSprite(412, top + 32, icon, true);
        numbers();
        readyMark();
        if (known) shadowedText(465, top + 82, scriptText(stage.selectedSpellName(character)), 255, 255, 255, uiFont12);
        break;
    default: break; // an unknown status shows an empty panel
    }
}

void SidebarTask::drawRoster()
{
    for (int c = 0; c < kCharacterCount; ++c) {
        const int state = gameState.characterState[c];
        if (state == CharUnavailable) continue;
        // Four icons to a row: character 5 stands in column 1 of row 1, at x 469, y 384.
        const int x = 416 + 53 * (c % 4);
        const int y = 320 + 64 * (c / 4);
        // Free and fielded characters at full strength, the others dimmed.
        SetBlend(1, state == CharWaiting || state == CharInPlay ? 255 : 63);
        DrawSprite(x, y, icons[c], true);
        SetBlend(1, 255);
        // The mark is drawn on every second frame only, which makes it flicker over the icon. The
        // range test also keeps the index into the four markers within 0..3, and the blend mode
        // goes back to 1 for the next icon.
        if (rosterFrame % 2 == 0 && state >= CharInPlay && state <= CharRescued) {
            SetBlend(2, 255);
            DrawSprite(x, y, markers[state - CharInPlay], true);
            SetBlend(1, 255);
        }
    }
}

void SidebarTask::drawCounters()
{
    const HudStage& stage = hudStage();
    // Whole division: a timer of 125 shows 2.
    drawNumber(stage.globalTimer() / 60, 496, 7, 266, 0);
    drawNumber(stage.enemyCount(), 608, 7, 266, 0);
    drawNumber(stage.waitingCount(), 480, 7, 442, 0);
    drawNumber(stage.exitedCount(), 608, 6, 442, 0);
}
