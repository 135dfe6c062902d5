#include "app/PauseMenu.h"

#include "app/Game.h"
#include "app/GameReplay.h"
#include "platform/Kit.h"
#include "play/PlayTask.h"
#include "shell/CommonAssets.h"
#include "shell/FrameState.h"
#include "shell/Input.h"
#include "shell/SceneFlow.h"
#include "shell/TaskList.h"

#include <string>

PauseMenu pauseMenu;

namespace {

constexpr int kKeyP = 25;
constexpr int kKeyPause = 197;
constexpr const char* kItems[2] = {"Continue", "Return to title"};

unsigned bothPlayersButtons()
{
    return readButtonBits(0) | readButtonBits(1);
}

void returnToTitle()
{
    // The game is over as if lost: it is recorded, and every task goes;
    // the list starts again as start-up left it.
    replayGameEnded();
    taskList.destroyAll();
    appendLastingTasks();
    trailMode = false;
    changeScene(SceneTitle, 0, 0);
}

} // namespace

bool pauseStep()
{
    // Back or Guide on a pad is the pause key of the pad players.
    const bool keyDown = keyboardState[kKeyP] || keyboardState[kKeyPause] || PadMenuDown();
    const bool keyPressed = keyDown && !pauseMenu.keyWasDown;
    pauseMenu.keyWasDown = keyDown;
    const unsigned bits = bothPlayersButtons();
    const unsigned pressed = bits & ~pauseMenu.lastBits;
    pauseMenu.lastBits = bits;

    if (!pauseMenu.active) {
        if (!keyPressed || !playTask) return false;
        pauseMenu.active = true;
        pauseMenu.item = 0;
        pauseMenu.dimmed = false;
        return true;
    }
    if (pressed & ((1u << BtnUp) | (1u << BtnDown))) pauseMenu.item ^= 1;
    const bool decided = (pressed & ((1u << BtnFireA) | (1u << BtnStart))) != 0;
    if (keyPressed || (decided && pauseMenu.item == 0)) {
        pauseMenu.active = false;
    } else if (decided) {
        pauseMenu.active = false;
        returnToTitle();
    }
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
        pauseMenu.dimmed = true;
    }
    SetBlend(1, 255);
    // Centred on the 384-pixel field.
    FillRect(92, 196, 292, 284, ColorOf(24, 24, 24));
    DrawFilledBox(92, 196, 292, 284, ColorOf(200, 200, 200), false);
    const int labelX = 112;
    DrawTextWithFont(labelX + 10, 200, "PAUSE", ColorOf(160, 160, 180), uiFont15);
    for (int i = 0; i < 2; ++i) {
        const bool chosen = i == pauseMenu.item;
        DrawTextWithFont(labelX + 10, 228 + 24 * i, (std::string(chosen ? "> " : "  ") + kItems[i]).c_str(),
            chosen ? ColorOf(255, 255, 160) : ColorOf(200, 200, 200), uiFont15);
    }
}
