/*
 * Plays a list of styled text lines as a scrolling roll. Each StaffRoll::update may release one
 * line as a RollLine sprite, then moves the sprites already out, and the roll ends when no line is
 * waiting and no sprite is left. Nothing happens until start() has been called.
 */
#include "frontend/StaffRoll.h"

#include "platform/Kit.h"
#include "shell/Draw.h"
#include "world/Truncate.h"

#include <utility>

namespace {
constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;
constexpr double kScrollSpeed = -0.5;
constexpr double kReleaseY = 479;
} // namespace

RollLine::RollLine(double x, double y, const BitmapFont& f, std::string t, int r, int g, int b)
    : Sprite(x, y, -1), font(&f), text(std::move(t)), red(r), green(g), blue(b)
{
    // Counts bytes, so the width fits text with one byte per glyph.
    width = static_cast<int>(text.size()) * font->width;
    height = font->height;
    vy = kScrollSpeed;
}

bool RollLine::update(bool)
{
    // A new line starts at y 479, just inside the limit of 480, so it survives its first test.
    if (x > kScreenWidth || y > kScreenHeight || x + width < 0 || y + height < 0) return true;
    move(false);
    return false;
}

void RollLine::draw()
{
    SetBlend(blendMode, truncToInt(alpha));
    SetBrightness(red, green, blue);
    drawBitmapText(truncToInt(x), truncToInt(y), *font, text);
}

RollStyle rollStyle(char first)
{
    switch (first) {
    case 'h': return {&font16, 255, 255, 255, 35};
    case 'g': return {&fontHalf16, 192, 255, 192, 35};
    case 'w': return {&fontHalf16, 255, 255, 255, 35};
    case 's': return {&font8, 255, 255, 255, 20};
    default: return {&fontHalf16, 255, 255, 255, 0};
    }
}

// The column runs from 384 to 608 with its centre at 496. A text 160 wide starts at 448 for 'r'
// and at 416 when centred.
int rollX(char second, int width)
{
    switch (second) {
    case 'l': return 384;
    case 'r': return 608 - width;
    default: return 496 - width / 2;
    }
}

StaffRoll::StaffRoll(std::span<const char* const> text)
{
    // A std::string must not be built from a null pointer, so a null entry becomes an empty line.
    for (const char* line : text) lines.emplace_back(line ? line : "");
}

void StaffRoll::release(const std::string& line)
{
    // A line shorter than its two style characters has the missing ones as
    // "any other" and no text.
    const char first = line.size() > 0 ? line[0] : '\0';
    const char second = line.size() > 1 ? line[1] : '\0';
    const std::string text = line.size() > 2 ? line.substr(2) : std::string();
    const RollStyle style = rollStyle(first);
    const int width = static_cast<int>(text.size()) * style.font->width;
    sprites.push_back(
        std::make_unique<RollLine>(rollX(second, width), kReleaseY, *style.font, text, style.red, style.green, style.blue));
    countdown += style.gap;
}

bool StaffRoll::update()
{
    if (!started) return false;
    if (countdown > 0) countdown -= 1;
    if (countdown < 1 && next < lines.size()) release(lines[next++]);
    updateSprites(sprites, false);
    return sprites.empty() && next >= lines.size();
}

void StaffRoll::draw()
{
    SetBlend(1, 255);
    for (const auto& line : sprites) line->draw();
    SetBrightness(255, 255, 255);
}
