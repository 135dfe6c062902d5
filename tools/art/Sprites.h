#pragma once
// Shared drawing recipes of the house style: lit shapes, brass-framed
// panels and the label text used across the HUD and the front end.
#include "Image.h"
#include "Text.h"

namespace art {

// Light comes from the upper left. A ball: base colour, lighter upper-left
// highlight, darker lower-right rim.
void shadedBall(cairo_t* cr, double cx, double cy, double r, const Rgba& base);
// A panel: dark slate fill with a soft vertical gradient, a two-pixel brass
// frame with a light top edge, rivets at the corners when `rivets`.
void brassPanel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& fill, bool rivets);
void rivet(cairo_t* cr, double cx, double cy, double r);
// Crisp label in the 8x8 pixel font at integer scale, house shadow.
void pixelLabel(Image& img, const std::string& text, int x, int y, int scale, const Rgba& top, const Rgba& bottom,
    Align align = Align::Left);
// Crisp label rasterised from a pinned face (FreeType mono), house shadow.
void monoLabel(Image& img, const std::string& text, const char* fontFile, int px, int x, int y, const Rgba& top,
    const Rgba& bottom, Align align = Align::Left, bool outline = false);
// Smooth label with a one pixel dark shadow (for Japanese and large text).
void smoothLabel(cairo_t* cr, const std::string& text, const std::string& font, double x, double y, Align align,
    const Rgba& colour, const Rgba& shadow);
// A spell card's name picture (256 x 32) written to `path`: the name at the
// upper right over a faint band of its owner's colour; the lower middle stays
// clear for the enemy banner's running bonus. A name too long for the picture
// is set smaller, so all of it shows.
void cardName(const std::string& path, const std::string& name, const Rgba& hue);
// The name in both languages: `path` ("x.gfx") in English and "x.ja.gfx"
// beside it in Japanese, which the game loads instead in Japanese.
void cardNames(const std::string& path, const std::string& english, const std::string& japanese, const Rgba& hue);

// A machine's sheet: four animation frames a row, one row per heading the
// game draws it at: one row (drawn facing down), four (up, right, down, left)
// or eight (up, up-right, right, ... up-left). `draw` paints one cell at a
// heading in degrees (0 = right, 90 = down) and an animation frame 0-3.
using EnemyCell = void (*)(Image&, double angle, int frame);
void enemySheet(const std::string& path, int cellW, int cellH, int directions, EnemyCell draw);
inline void enemySheet(const std::string& path, int size, int directions, EnemyCell draw)
{
    enemySheet(path, size, size, directions, draw);
}

} // namespace art
