/*
 * Shows the game's name, version and target system, then gives way to the notice screen.
 * TimedScreen drives the timing; this class supplies the text and the hand-over.
 */
#include "frontend/VersionScreen.h"

#include "frontend/NoticeScreen.h"
#include "platform/Kit.h"
#include "shell/Draw.h"
#include "shell/ScreenFader.h"

const char* builtForLine()
{
#if defined(_WIN32)
    return "for WIN32";
#elif defined(__APPLE__)
    return "for macOS";
#elif defined(__FreeBSD__)
    return "for FreeBSD";
#elif defined(__linux__)
    return "for Linux";
#else
    return "for UNIX";
#endif
}

bool VersionScreen::handOver()
{
    // Polled from the start of the fade-out, so the next screen must wait for black. Returning
    // true right after appending it keeps it from being added twice.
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
    drawBitmapTextCentered(builtForLine(), 274, font16, 320);
}
