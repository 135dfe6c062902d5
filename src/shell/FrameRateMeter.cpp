/*
 * Counts calls to update() and, once at least a second has passed, turns the count into the rate
 * that draw() prints.
 */
#include "shell/FrameRateMeter.h"

#include "platform/Kit.h"
#include "shell/Draw.h"

#include <cstdio>

FrameRateMeter* frameRateMeter = nullptr;

FrameRateMeter::FrameRateMeter(const BitmapFont* f) : font(f)
{
    frameStart = markTime = NowMillis();
}

bool FrameRateMeter::update()
{
    int now = NowMillis();
    elapsed = now - markTime;
    ++count;
    if (elapsed >= 1000) {
        // 61 updates in 1016 ms give 61 * 1000.0 / 1016, about 60.04.
        fps = count * 1000.0 / elapsed;
        markTime = now;
        count = 0;
    }
    return false;
}

void FrameRateMeter::draw()
{
    SetBrightness(255, 255, 0);
    SetBlend(1, 255);
    SetFilterMode(0);
    std::snprintf(text, sizeof text, "FrameRate %4.2f[fps]", fps);
    if (font) drawBitmapText(0, 472, *font, text);
}
