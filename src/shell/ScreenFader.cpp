/*
 * Fades the screen through black with one level that climbs from 0 to 100 in both directions. A
 * fade start sets it to 0, update raises it, and draw turns it into the alpha of a black box.
 */
#include "shell/ScreenFader.h"

#include "platform/Kit.h"

ScreenFader* screenFader = nullptr;

void ScreenFader::start(int newState, double newStep)
{
    level = 0;
    fading = true;
    step = newStep;
    state = newState;
}

bool ScreenFader::update()
{
    if (state == FadingOut || state == FadingIn) {
        level += step;
        if (level >= 100) {
            level = 100;
            fading = false;
            // Black keeps covering the screen until another fade starts.
            state = state == FadingOut ? Black : Idle;
        }
    }
    return false;
}

void ScreenFader::draw()
{
    int alpha;
    switch (state) {
    case FadingOut: alpha = static_cast<int>(level * 2.55); break;
    case Black: alpha = 255; break;
    case FadingIn: alpha = 255 - static_cast<int>(level * 2.55); break;
    default: return;
    }
    SetBlend(1, alpha);
    FillRect(0, 0, 640, 480, ColorOf(0, 0, 0));
}
