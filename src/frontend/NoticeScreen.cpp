/*
 * Shows eight lines of text cut from one picture, closes the music at the start and moves to the
 * logos once the screen is black.
 */
#include "frontend/NoticeScreen.h"

#include "platform/Kit.h"
#include "shell/MusicPlayer.h"
#include "shell/SceneFlow.h"
#include "shell/ScreenFader.h"

NoticeScreen::NoticeScreen() : TimedScreen(2.0, 600)
{
    sheet = ImageLoad("img/notice.gfx");
    // Strip i starts 16 * i pixels down the sheet.
    for (int i = 0; i < 8; ++i) lines[i] = ImageDerive(0, 16 * i, 512, 16, sheet);
}

NoticeScreen::~NoticeScreen()
{
    // Strips go before the sheet they derive from.
    for (int line : lines) ImageDelete(line);
    ImageDelete(sheet);
}

void NoticeScreen::onStart()
{
    if (musicPlayer) musicPlayer->close();
}

bool NoticeScreen::handOver()
{
    if (screenFader->state != ScreenFader::Black) return false;
    changeScene(SceneLogo, 0, 0);
    return true;
}

void NoticeScreen::draw()
{
    SetBrightness(255, 255, 255);
    SetBlend(1, 255);
    for (int i = 0; i < 8; ++i) DrawSprite(64, 120 + 32 * i, lines[i], true);
}
