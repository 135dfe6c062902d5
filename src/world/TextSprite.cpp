/*
 * Draws a string on top of Sprite's movement, with -1 in place of an image. The text is optional:
 * a null pointer clears it, and draw then returns before it touches the blend state.
 */
#include "world/TextSprite.h"

#include "platform/Kit.h"
#include "world/Truncate.h"

#include <climits>

TextSprite::TextSprite(double x, double y, int f, const char* t) : Sprite(x, y, -1), font(f)
{
    color = ColorOf(255, 255, 255);
    setText(t);
}

void TextSprite::setText(const char* t)
{
    if (t) text = t;
    else text.reset();
}

bool TextSprite::update(bool)
{
    return move(false);
}

void TextSprite::draw()
{
    if (!text) return;
    SetBlend(blendMode, truncToInt(alpha));
    const int px = truncToInt(x);
    const int py = truncToInt(y);
    // Drawn first so that the text itself lies over its shadow.
    if (shadow) {
        // The shadow sits one pixel right and down; keep the sum in range.
        const int sx = px < INT_MAX ? px + 1 : px;
        const int sy = py < INT_MAX ? py + 1 : py;
        DrawTextWithFont(sx, sy, text->c_str(), ColorOf(0, 0, 0), font);
    }
    DrawTextWithFont(px, py, text->c_str(), color, font);
}
