/*
 * Runs the yes-or-no continue prompt as a small state machine and draws it from the same state.
 * While choosing, update() reads both players' buttons; a decision is held for the rest of that
 * frame, and the next call starts the fade. The caller reads `choice` once update() returns true.
 */
#include "frontend/ContinuePrompt.h"

#include "frontend/FrontInput.h"
#include "platform/Kit.h"
#include "play/GameState.h"
#include "shell/Draw.h"
#include "shell/KeyHints.h"

#include <algorithm>
#include <cstdio>

bool ContinuePrompt::update()
{
    if (state == choosing) {
        if (eitherPressed(BtnDown)) choice = no;
        if (eitherPressed(BtnUp)) choice = yes;
        // Back means no, and wins over a confirm pressed in the same frame.
        if (eitherPressed(BtnFireB)) {
            // Setting the choice here overrides an Up press handled just above, so backing out
            // cannot end as a yes.
            choice = no;
            state = decided;
        } else if (eitherPressed(BtnFireA) || eitherPressed(BtnStart)) {
            state = decided;
        }
        ++frame;
        return false;
    }
    if (state == decided) {
        frame = 0;
        state = fadingOut;
    }
    // The counter restarts at 0 for the fade, so draw() goes from 247 at frame 1 down to 7 at
    // frame 31, and is clamped to 0 at 32.
    if (frame > 31) return true;
    ++frame;
    return false;
}

void ContinuePrompt::draw()
{
    const int a = state == fadingOut ? std::max(0, 255 - 8 * frame) : 255;
    SetBrightness(255, 255, 255);
    SetBlend(1, a);
    DrawSpriteRotated(216, 144, 1.0, 0.0, cells.title, false, false);
    char credit[32];
    std::snprintf(credit, sizeof credit, "CREDIT %1d", gameState.continuesLeft);
    drawBitmapTextCentered(credit, 184, font16, 216);
    SetBlend(1, choice == yes ? a : a / 2);
    DrawSpriteRotated(216, 216, 1.0, 0.0, cells.yes, false, false);
    SetBlend(1, choice == no ? a : a / 2);
    DrawSpriteRotated(216, 248, 1.0, 0.0, cells.no, false, false);
    SetBlend(1, a);
    // The keys in use, where the sheet's help names a pad's buttons.
    drawKeyHint(80, 292, "CHOOSE", "選ぶ", pairHint(BtnUp, BtnDown));
    drawKeyHint(80, 292 + kKeyHintLine, "DECIDE", "決定", pairHint(BtnFireA, BtnStart));
    drawKeyHint(80, 292 + 2 * kKeyHintLine, "GIVE UP", "やめる", buttonHint(BtnFireB));
    SetBlend(1, 255);
}
