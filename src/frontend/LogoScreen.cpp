/*
 * Shows two logos on white, then changes to the title once the fade to black has finished.
 */
#include "frontend/LogoScreen.h"

#include "platform/Kit.h"
#include "shell/SceneFlow.h"
#include "shell/ScreenFader.h"

LogoScreen::LogoScreen() : TimedScreen(4.0, 180)
{
    ImageLoadGrid("img/logos.gfx", 2, 1, 2, 512, 128, logos);
}

LogoScreen::~LogoScreen()
{
    // The grid images belong to this screen and are released with it.
    for (int logo : logos) ImageDelete(logo);
}

bool LogoScreen::handOver()
{
    // Once black, stay black for one more frame before the title comes.
    if (phase == 4) {
        // Phase 5 makes the next call skip this branch and change the scene.
        if (screenFader->state == ScreenFader::Black) phase = 5;
        return false;
    }
    changeScene(SceneTitle, 0, 0);
    return true;
}

void LogoScreen::draw()
{
    SetBrightness(255, 255, 255);
    SetBlend(1, 255);
    FillRect(0, 0, 640, 480, ColorOf(255, 255, 255));
    DrawSprite(64, 99, logos[1], true);
    DrawSprite(64, 256, logos[0], true);
}
