/*
 * Runs a screen through fade-in, hold and fade-out, one phase step per update, then polls
 * handOver() until it returns true.
 */
#include "frontend/TimedScreen.h"

#include "shell/Input.h"
#include "shell/ScreenFader.h"

bool skipPressed()
{
    for (int p = 0; p < 2; ++p) {
        const PlayerInput* in = playerInput(p);
        if (in && (in->pressed(BtnFireA) || in->pressed(BtnFireB) || in->pressed(BtnStart))) return true;
    }
    return false;
}

TimedScreen* TimedScreen::current = nullptr;

// A newer screen may already have put itself in current, so only the owner clears it.
TimedScreen::~TimedScreen()
{
    if (current == this) current = nullptr;
}

bool TimedScreen::update()
{
    switch (phase) {
    case 0:
        onStart();
        screenFader->fadeIn(fadeStep);
        phase = 1;
        break;
    case 1:
        if (screenFader->state == ScreenFader::Idle) phase = 2;
        break;
    case 2:
        // A holdFrames of 60 leaves the hold on its 60th update.
        if (++frame > holdFrames - 1) phase = 3;
        break;
    case 3:
        screenFader->fadeOut(fadeStep);
        phase = 4;
        break;
    default:
        if (handOver()) return true;
        break;
    }
    // Only the hold can be skipped; presses during either fade are ignored.
    if (phase == 2 && skipPressed()) phase = 3;
    return false;
}
