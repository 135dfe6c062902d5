// Bitmap fonts and score digits: img/font16.gfx, img/fonth16.gfx,
// img/font8.gfx (16 x 16 grids of glyphs, glyph i = character code i) and
// img/scorefonts.gfx (10 digits x 8 colour rows). Glyphs are white with a
// light grey foot and a dark drop shadow, so the game's brightness tints
// them to any colour and they stay legible on busy backgrounds.
#include "Palette.h"
#include "Text.h"

namespace {
using namespace art;

InkStyle glyphStyle()
{
    InkStyle s;
    s.top = pal::white;
    s.bottom = rgb(0xc8ccd8);
    s.shadow = pal::textShadow;
    return s;
}

bool isSymbol(unsigned c) { return c == 1 || c == 3; }

// A sheet of 256 cells, 16 per row.
void fontSheet(const std::string& path, int cellW, int cellH, Mask (*glyph)(unsigned c, int w, int h))
{
    Image sheet(cellW * 16, cellH * 16);
    for (unsigned c = 0; c < 256; ++c) {
        if (!(isSymbol(c) || (c >= 33 && c < 127))) continue;
        Image cell(cellW, cellH);
        inkMask(cell, glyph(c, cellW, cellH), 0, 0, glyphStyle());
        sheet.blit(cell, int(c % 16) * cellW, int(c / 16) * cellH);
    }
    sheet.save(path);
}

Mask glyph8(unsigned c, int, int) { return pixelGlyph(static_cast<unsigned char>(c)); }

Mask glyphHalf16(unsigned c, int w, int h)
{
    if (isSymbol(c)) return scaleMask(pixelGlyph(static_cast<unsigned char>(c)), 1, 2);
    return monoGlyph(fontfile::monoBold, 13, c, w, h, 12, true);
}

Mask glyph16(unsigned c, int w, int h)
{
    if (isSymbol(c)) return scaleMask(pixelGlyph(static_cast<unsigned char>(c)), 2, 2);
    return monoGlyph(fontfile::sansBold, 15, c, w, h, 12, true);
}

// Digits: chunky, outlined, in eight colour rows. Row 7 is the everyday HUD
// colour, row 2 the warning red, row 6 a good-news green.
void scoreDigits(const std::string& path)
{
    const Rgba tops[8] = {rgb(0xffffff), rgb(0xfff4a0), rgb(0xffb0a0), rgb(0xc0ffc0),
        rgb(0xc0f4ff), rgb(0xf0c8ff), rgb(0xd8ffb0), rgb(0xfff8e8)};
    const Rgba bottoms[8] = {rgb(0xa8b0c0), rgb(0xe0a020), rgb(0xe02020), rgb(0x30b040),
        rgb(0x2098e0), rgb(0xb050e0), rgb(0x60c020), rgb(0xd8a040)};
    Image sheet(160, 128);
    for (int row = 0; row < 8; ++row)
        for (int d = 0; d < 10; ++d) {
            Image cell(16, 16);
            InkStyle s;
            s.top = tops[row];
            s.bottom = bottoms[row];
            s.shadow = pal::ink;
            s.outline = true;
            inkMask(cell, monoGlyph(fontfile::monoBold, 17, unsigned('0' + d), 16, 16, 14, true), 0, 0, s);
            sheet.blit(cell, d * 16, row * 16);
        }
    sheet.save(path);
}

void generate(const std::string& out)
{
    fontSheet(out + "/img/font16.gfx", 16, 16, glyph16);
    fontSheet(out + "/img/fonth16.gfx", 8, 16, glyphHalf16);
    fontSheet(out + "/img/font8.gfx", 8, 8, glyph8);
    scoreDigits(out + "/img/scorefonts.gfx");
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_fonts", generate); }
