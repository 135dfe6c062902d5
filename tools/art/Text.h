#pragma once
// Text for the generated art. Two kinds:
//  - crisp 1x text: glyphs rasterised without antialiasing (FreeType mono
//    from a pinned font file, or the hand-made 8x8 pixel font), then filled
//    with a vertical gradient and given the house shadow;
//  - smooth text (large titles, Japanese lines) through pango, whose font
//    map only knows the font files listed in Text.cpp, so the choice of face
//    never depends on what else a machine has installed.
#include "Image.h"

#include <string>
#include <vector>

namespace art {

// Font files, pinned by path (Debian fonts-dejavu-core, fonts-ipafont-gothic).
namespace fontfile {
extern const char* const sans;
extern const char* const sansBold;
extern const char* const mono;
extern const char* const monoBold;
extern const char* const serifBold;
extern const char* const gothic;  // IPAGothic (fixed width kana and kanji)
extern const char* const pgothic; // IPAPGothic (proportional)
} // namespace fontfile

// A 1-bit coverage mask.
struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> bits; // 0 or 1, row by row
    bool at(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && bits[size_t(y) * w + x]; }
};

// One glyph of a face rasterised without antialiasing, placed in a box of
// boxW x boxH with the baseline at `baseline`; centred horizontally when
// `centre`, else at the pen position 0 plus its bearing.
Mask monoGlyph(const char* fontFile, int pixelSize, unsigned codepoint, int boxW, int boxH, int baseline, bool centre);
// A string rendered with monoGlyph advances (ASCII and Latin-1 only).
Mask monoText(const char* fontFile, int pixelSize, const std::string& text, int height, int baseline, int letterSpacing = 0);

// The hand-drawn 8x8 pixel font (glyph in 7x8 box, see PixelFont.cpp).
Mask pixelGlyph(unsigned char c);
Mask pixelText(const std::string& text, int advance = 6);
Mask scaleMask(const Mask& m, int sx, int sy);

struct InkStyle {
    Rgba top{1, 1, 1, 1}; // gradient top
    Rgba bottom{0.78, 0.80, 0.86, 1};
    Rgba shadow{0.06, 0.05, 0.10, 1};
    int shadowDx = 1, shadowDy = 1; // 0, 0 = none
    bool outline = false;           // full 1px ring instead of a drop shadow
};
// Paint a mask onto an image at (x, y) in the house text style.
void inkMask(Image& img, const Mask& m, int x, int y, const InkStyle& style = {});

// Smooth text through pango. `font` is a pango description such as
// "DejaVu Sans Bold 20px" or "IPAGothic 14px". Returns the logical width.
enum class Align { Left,
    Centre,
    Right };
struct TextBox {
    double width = 0, height = 0;
};
TextBox measureText(const std::string& text, const std::string& font);
// Draw with (x, y) the top of the line box, aligned on x.
void drawText(cairo_t* cr, const std::string& text, const std::string& font, double x, double y, Align align,
    const Rgba& colour);
// Put the text's outline into the current path instead of filling it.
void textPath(cairo_t* cr, const std::string& text, const std::string& font, double x, double y, Align align);

} // namespace art
