// Decides when play pauses and what the pause offers (see PauseMenu.h).

#include "app/PauseMenu.h"

#include "app/GameReplay.h"
#include "app/StageFlow.h"
#include "app/TaskReset.h"
#include "play/GameState.h"
#include "platform/Kit.h"
#include "play/PlayTask.h"
#include "shell/CommonAssets.h"
#include "shell/FrameState.h"
#include "shell/Input.h"
#include "shell/KeyHints.h"
#include "shell/Language.h"
#include "shell/SceneFlow.h"
#include "shell/TaskList.h"

#include <string>

// Kept from frame to frame: pauseStep moves it on, and drawPause reads it and sets only the dimmed
// flag.
PauseMenu pauseMenu;

namespace {

constexpr int kKeyP = 25;
constexpr int kKeyPause = 197;

unsigned bothPlayersButtons()
{
    return readButtonBits(0) | readButtonBits(1);
}

void returnToTitle()
{
    // The game is over as if lost: it is recorded.
    replayGameEnded();
    clearToTitle(TitleAtMenu);
}

const char* itemText(PauseItem item)
{
    switch (item) {
    case PauseItem::resume: return tr("Continue", "つづける");
    case PauseItem::retryStage: return tr("Retry stage", "ステージをやり直す");
    case PauseItem::returnToTitle: return tr("Return to title", "タイトルへ戻る");
    }
    // No listed item gets here; the empty string keeps the result usable for building a
    // std::string.
    return "";
}

} // namespace

// The arrays are static, so the pointer stays valid after the return. pauseStep and drawPause both
// ask here, which makes an index mean the same row in both.
const PauseItem* pauseItems(int& count)
{
    static const PauseItem game[] = {PauseItem::resume, PauseItem::returnToTitle};
    static const PauseItem practice[] = {PauseItem::resume, PauseItem::retryStage, PauseItem::returnToTitle};
    count = gameState.practice ? 3 : 2;
    return gameState.practice ? practice : game;
}

bool pauseStep()
{
    // Back or Guide on a pad is the pause key of the pad players.
    const bool keyDown = keyboardState[kKeyP] || keyboardState[kKeyPause] || PadMenuDown();
    // Only the change from up to down counts, so holding the key does not flip the pause every
    // frame.
    const bool keyPressed = keyDown && !pauseMenu.keyWasDown;
    pauseMenu.keyWasDown = keyDown;
    const unsigned bits = bothPlayersButtons();
    // Keeps the buttons that are down now but were up last frame: 0011 after 0001 leaves 0010.
    // lastBits is updated outside a pause too, so a fire button already held when the pause opens
    // decides nothing.
    const unsigned pressed = bits & ~pauseMenu.lastBits;
    pauseMenu.lastBits = bits;

    if (!pauseMenu.active) {
        // Without a play task there is nothing to pause, and the key press is used up.
        if (!keyPressed || !playTask) return false;
        pauseMenu.active = true;
        pauseMenu.item = 0;
        pauseMenu.dimmed = false;
        return true;
    }
    int count = 0;
    const PauseItem* items = pauseItems(count);
    if (pressed & (1u << BtnDown)) pauseMenu.item = (pauseMenu.item + 1) % count;
    // Adding count first keeps the value from going negative: with 3 items, up from 0 gives (0 + 3
    // - 1) % 3 = 2, the last one.
    if (pressed & (1u << BtnUp)) pauseMenu.item = (pauseMenu.item + count - 1) % count;
    if (pauseMenu.item < 0 || pauseMenu.item >= count) pauseMenu.item = 0;
    const bool decided = (pressed & ((1u << BtnFireA) | (1u << BtnStart))) != 0;
    // The pause key wins over a decision made in the same frame: the menu closes and no item is
    // carried out.
    if (keyPressed) {
        pauseMenu.active = false;
        return true;
    }
    if (!decided) return true;
    pauseMenu.active = false;
    switch (items[pauseMenu.item]) {
    case PauseItem::resume: break;
    // Unlike a return to the title, a retry ends the recording as abandoned; then the tasks are
    // cleared and the same practice choice starts again.
    case PauseItem::retryStage: retryPracticeStage(); break;
    case PauseItem::returnToTitle: returnToTitle(); break;
    }
    // The frame that closes the menu still counts as paused, so tasks run again from the next one.
    return true;
}

void drawPause()
{
    if (!pauseMenu.active) return;
    SetBrightness(255, 255, 255);
    // The field keeps the picture of the last frame played (the draw target
    // is not cleared while paused): darken it once.
    if (!pauseMenu.dimmed) {
        SetBlend(1, 160);
        FillRect(0, 0, 640, 480, ColorOf(0, 0, 0));
        // Without the flag each paused frame would darken the kept picture further, towards black.
        // pauseStep clears it when the next pause opens.
        pauseMenu.dimmed = true;
    }
    // Back to full strength, or the box and its text would be blended at 160 in the frame that
    // darkens.
    SetBlend(1, 255);
    // Centred on the 384-pixel field, wide enough for the key hints below
    // the items.
    int count = 0;
    const PauseItem* items = pauseItems(count);
    // The hints move down with the list: 2 items put them at 284, 3 items at 308, each 32 below
    // the last item's row. The box ends 6 pixels after three hint lines.
    const int hintsY = 236 + 24 * count;
    const int bottom = hintsY + 3 * kKeyHintLine + 6;
    FillRect(40, 196, 344, bottom, ColorOf(24, 24, 24));
    DrawFilledBox(40, 196, 344, bottom, ColorOf(200, 200, 200), false);
    const int labelX = 112;
    DrawTextWithFont(labelX + 10, 200, "PAUSE", ColorOf(160, 160, 180), uiFont15);
    for (int i = 0; i < count; ++i) {
        const bool chosen = i == pauseMenu.item;
        DrawTextWithFont(labelX + 10, 228 + 24 * i, (std::string(chosen ? "> " : "  ") + itemText(items[i])).c_str(),
            chosen ? ColorOf(255, 255, 160) : ColorOf(200, 200, 200), uiFont15);
    }
    drawKeyHint(52, hintsY, "CHOOSE", "選ぶ", pairHint(BtnUp, BtnDown), 336);
    drawKeyHint(52, hintsY + kKeyHintLine, "DECIDE", "決定", buttonHint(BtnFireA), 336);
    drawKeyHint(52, hintsY + 2 * kKeyHintLine, "RESUME", "再開", tr("P, Pause (pad: Back)", "P、Pause (パッドは Back)"), 336);
}
