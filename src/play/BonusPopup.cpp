/*
 * Counts its life down once per update, and draws the text centred and tinted by its colour.
 */
#include "play/BonusPopup.h"

#include "platform/Kit.h"
#include "shell/Draw.h"

#include <utility>

BonusPopup::BonusPopup(int red, int green, int blue, int life, double scale, int x, int y, std::string text)
    : x(x), y(y), red(red), green(green), blue(blue), scale(scale), life(life), text(std::move(text))
{
}

// With life 2 the calls return false, false, true.
bool BonusPopup::update()
{
    if (life <= 0) return true;
    --life;
    return false;
}

void BonusPopup::draw()
{
    SetBrightness(red, green, blue);
    drawBitmapTextScaledCentered(text, x, scale, y, font16);
    SetBrightness(255, 255, 255);
}
