/*
 * Draws text from glyph images, right-aligned numbers, and images scaled and turned about a pivot.
 * The centred variants work out a corner or pivot and pass it to the plain ones. While
 * recordTextBoxes() has a list, non-empty bitmap texts and the kit texts its observer reports add
 * their rectangles to it; numbers do not.
 */
#include "shell/Draw.h"

#include "platform/Kit.h"
#include "platform/TextObserver.h"
#include "shell/TextBoxes.h"

#include <cmath>

BitmapFont font16;
BitmapFont fontHalf16;
BitmapFont font8;
int scoreDigits[80];

namespace {
// Null while nothing is recorded. The caller owns the vector and must keep it alive until
// recording is stopped or pointed elsewhere.
std::vector<TextBox>* textBoxes = nullptr;

void noteTextBox(int x, int y, int w, int h, std::string_view text)
{
    if (textBoxes && !text.empty()) textBoxes->push_back(TextBox{x, y, w, h, std::string(text)});
}
} // namespace

void recordTextBoxes(std::vector<TextBox>* into)
{
    textBoxes = into;
    // Kit-font texts too (captions, talk lines, the sidebar's help).
    const TextDrawObserver observer = [](int x, int y, int w, int h, const char* utf8) {
        noteTextBox(x, y, w, h, utf8 ? utf8 : "");
    };
    SetTextDrawObserver(into ? observer : nullptr);
}

void drawBitmapText(int x, int y, const BitmapFont& font, std::string_view text)
{
    noteTextBox(x, y + 1, font.width * static_cast<int>(text.size()), font.height, text);
    // Without unsigned char, bytes above 127 could become negative indexes where char is signed.
    for (unsigned char c : text) {
        DrawSprite(x, y + 1, font.glyphs[c], false);
        x += font.width;
    }
}

void drawBitmapTextCentered(std::string_view text, int centreY, const BitmapFont& font, int centreX)
{
    int length = static_cast<int>(text.size());
    drawBitmapText(centreX - length * font.width / 2, centreY - font.height / 2, font, text);
}

void drawBitmapTextScaled(std::string_view text, int y, double scale, int x, const BitmapFont& font)
{
    int i = 0;
    // Sprites are placed by their centres, hence the half cell. With width 16 and scale 1.5, half
    // is 12 and step 24, so the centres lie at x + 12, x + 36 and so on.
    int half = static_cast<int>(font.width * scale * 0.5);
    int step = static_cast<int>(scale * font.width);
    int cy = y + static_cast<int>(scale * font.height * 0.5);
    noteTextBox(x, cy - static_cast<int>(scale * font.height * 0.5), step * static_cast<int>(text.size()),
        static_cast<int>(scale * font.height), text);
    for (unsigned char c : text) {
        DrawSpriteRotated(x + half + i * step, cy, scale, 0.0, font.glyphs[c], false, false);
        ++i;
    }
}

void drawBitmapTextScaledCentered(std::string_view text, int centreX, double scale, int centreY, const BitmapFont& font)
{
    int length = static_cast<int>(text.size());
    int x = centreX - static_cast<int>(scale * font.width * length) / 2;
    int y = centreY - static_cast<int>(font.height * scale) / 2;
    drawBitmapTextScaled(text, y, scale, x, font);
}

void drawNumber(int value, int rightX, int row, int y, int tighten)
{
    if (value < 0) value = 0;
    // scoreDigits holds eight rows of ten digits; another row would index outside it.
    if (row < 0 || row > 7) return;
    int x = rightX;
    // Digits come off the low end, so they are drawn from right to left. For 305 with rightX 100
    // and tighten 2, the 5 goes to x = 86, the 0 to 72 and the 3 to 58. Testing at the end lets a
    // value of 0 still draw one digit.
    do {
        x += tighten - 16;
        DrawSprite(x, y, scoreDigits[10 * row + value % 10], false);
        value /= 10;
    } while (value > 0);
}

void drawImageQuad(int image, bool transparent, double x, double y, double pivotX, double pivotY,
    double scaleX, double scaleY, double angle)
{
    int w = 0, h = 0;
    if (!ImageSize(image, &w, &h)) return;
    // Single precision on purpose: the corners have always been computed so.
    float c = std::cos(static_cast<float>(angle));
    float s = std::sin(static_cast<float>(angle));
    float fx = static_cast<float>(x), fy = static_cast<float>(y);
    float px = static_cast<float>(pivotX), py = static_cast<float>(pivotY);
    float sx = static_cast<float>(scaleX), sy = static_cast<float>(scaleY);
    // Takes the offset from the pivot, scales it, rotates it, then moves it to (x, y). A
    // 16-pixel-wide image with pivot 8, scale 2 and angle 0 at x = 100 spans 84 to 116.
    auto corner = [&](float u, float v, float& ox, float& oy) {
        ox = fx + c * sx * (u - px) - s * sy * (v - py);
        oy = fy + s * sx * (u - px) + c * sy * (v - py);
    };
    float x1, y1, x2, y2, x3, y3, x4, y4;
    corner(0, 0, x1, y1);
    corner(static_cast<float>(w), 0, x2, y2);
    corner(static_cast<float>(w), static_cast<float>(h), x3, y3);
    corner(0, static_cast<float>(h), x4, y4);
    DrawSpriteQuad(x1, y1, x2, y2, x3, y3, x4, y4, image, transparent);
}

void drawImageCentered(int image, bool transparent, double x, double y, double scaleX, double scaleY, double angle)
{
    int w = 0, h = 0;
    if (!ImageSize(image, &w, &h)) return;
    // Dividing by 2.0 keeps the half pixel of odd sizes: width 15 turns about 7.5.
    drawImageQuad(image, transparent, x, y, w / 2.0, h / 2.0, scaleX, scaleY, angle);
}
