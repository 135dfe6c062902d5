#include "frontend/VersionScreen.h"

#include "frontend/NoticeScreen.h"
#include "platform/Kit.h"
#include "shell/Draw.h"
#include "shell/ScreenFader.h"

bool VersionScreen::handOver()
{
    if (screenFader->state != ScreenFader::Black) return false;
    appendTask(new NoticeScreen());
    return true;
}

void VersionScreen::draw()
{
    SetBrightness(255, 255, 255);
    SetBlend(1, 255);
    drawBitmapTextCentered("VEILMOOR COGSAGA", 210, font16, 320);
    drawBitmapTextCentered("- Tipsyturrets Battle in the Hinterfold. -", 222, font8, 320);
    drawBitmapTextCentered("VERSION 040819", 250, font16, 320);
    drawBitmapTextCentered("for WIN32", 274, font16, 320);
}
