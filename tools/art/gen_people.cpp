// The cast's pictures:
//   img/face/<name>.gfx        conversation portraits, 2 cells of 192 x 256
//                              (calm / speaking, then fired up or angry)
//   img/spell/<name>_name.gfx  spell-card name, 256 x 32 (and _name.ja.gfx, Japanese)
//   img/spell/<name>_pic.gfx   spell-card picture, 192 x 256
// for the eight crew and the six machines. Portraits are drawn over the
// field, so they are figures on a clear background whose foot fades out.
#include "Characters.h"
#include "Palette.h"
#include "Sprites.h"
#include "Text.h"

#include <cmath>

namespace {
using namespace art;

void drawFigure(cairo_t* cr, bool boss, int who, Expression e, double x, double y, double w, double h)
{
    if (boss) drawBossBust(cr, who, e, x, y, w, h);
    else drawBust(cr, who, e, x, y, w, h);
}

// Fade the image out towards its foot, from `from` down to the last row.
void fadeFoot(Image& img, double from)
{
    cairo_t* cr = img.cr();
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
    vgradient(cr, from, img.height(), rgb(0, 1), rgb(0, 0));
    cairo_paint(cr);
    cairo_restore(cr);
}

void portrait(const std::string& path, bool boss, int who)
{
    Image img(384, 256);
    for (int e = 0; e < 2; ++e) {
        Image cell(192, 256);
        drawFigure(cell.cr(), boss, who, e ? Expression::Fierce : Expression::Calm, 0, 0, 192, 256);
        fadeFoot(cell, 214);
        img.blit(cell, e * 192, 0);
    }
    img.save(path);
}

const char* const kCrewSpells[8] = {"Brass Bloom", "Frost Lattice", "Crimson Volley", "Sunspark Cascade",
    "Thornwheel", "Mercy Bell", "Teatime Barrage", "Violet Gearstorm"};
const char* const kCrewSpellsJa[8] = {"真鍮の花", "霜の格子", "真紅の斉射", "降りそそぐ陽の火花", "いばら車",
    "慈悲の鐘", "お茶の時間の弾幕", "すみれ色の歯車嵐"};
const char* const kBossSpells[6] = {"Grinding Orbit", "Lantern Procession", "Floodgate Spiral",
    "Slag Crown", "The Stopped Hour", "Ten Thousand Cogs"};
const char* const kBossSpellsJa[6] = {"軋む軌道", "ランタン行列", "水門の渦", "鉱滓の王冠", "止まった時刻",
    "一万の歯車"};

// Picture: the figure in its fierce mood, closer in and leaning into the
// moment, over a burst of its colour with streaks of light; the colour
// washes up over the figure's lower half and the foot fades, because the
// banner lays it half transparent over the play.
void spellPicture(const std::string& path, bool boss, int who, const Rgba& hue)
{
    Image img(192, 256);
    cairo_t* cr = img.cr();
    cairo_save(cr);
    cairo_translate(cr, 96, 104);
    for (int k = 0; k < 16; ++k) {
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 170, k * M_PI / 8, k * M_PI / 8 + M_PI / 16);
        cairo_close_path(cr);
    }
    cairo_restore(cr);
    rgradient(cr, 96, 104, 140, withAlpha(lighten(hue, 0.35), 0.85), withAlpha(hue, 0));
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) { // streaks across the burst
        double y = 30 + i * 38;
        cairo_move_to(cr, -10, y + 40);
        cairo_line_to(cr, 202, y - 40);
        setColor(cr, withAlpha(lighten(hue, 0.7), 0.35));
        cairo_set_line_width(cr, 2 + (i % 3) * 2);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, 96, 120);
    cairo_rotate(cr, boss ? 0.0 : -0.07);
    cairo_scale(cr, 1.2, 1.2);
    cairo_translate(cr, -96, -112);
    drawFigure(cr, boss, who, Expression::Fierce, 0, 0, 192, 256);
    cairo_restore(cr);
    // the card's colour rising over the figure
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
    vgradient(cr, 150, 256, withAlpha(hue, 0), withAlpha(lighten(hue, 0.2), 0.6));
    cairo_paint(cr);
    cairo_restore(cr);
    fadeFoot(img, 196);
    img.save(path);
}

void generate(const std::string& out)
{
    for (int i = 0; i < 8; ++i) {
        std::string n = kCrewNames[i];
        portrait(out + "/img/face/" + n + ".gfx", false, i);
        cardNames(out + "/img/spell/" + n + "_name.gfx", kCrewSpells[i], kCrewSpellsJa[i], pal::crew[i]);
        spellPicture(out + "/img/spell/" + n + "_pic.gfx", false, i, pal::crew[i]);
    }
    const Rgba bossHue[6] = {pal::brass, pal::steel, rgb(0x5aa0a0), pal::copper, rgb(0xd8c8a0), rgb(0x8a70c0)};
    for (int b = 0; b < 6; ++b) {
        std::string n = kBossNames[b];
        portrait(out + "/img/face/" + n + ".gfx", true, b);
        cardNames(out + "/img/spell/" + n + "_name.gfx", kBossSpells[b], kBossSpellsJa[b], bossHue[b]);
        spellPicture(out + "/img/spell/" + n + "_pic.gfx", true, b, bossHue[b]);
    }
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_people", generate); }
