// Heads-up display: img/sidebar.gfx (the 256 x 480 panel right of the
// field, with the labels of its four counters), img/scorebrd.gfx (the two
// players' score boards, 256 x 128 each, stacked) and img/spell.gfx (the
// spell-card banner labels: enemy at the top, player below, 256 x 32 each).
#include "Palette.h"
#include "Sprites.h"

#include <cmath>

namespace {
using namespace art;

const Rgba kLabelTop = pal::brassLight;
const Rgba kLabelBottom = pal::brass;

void label(Image& img, const std::string& text, int x, int y, Align align = Align::Left)
{
    pixelLabel(img, text, x, y, 1, kLabelTop, kLabelBottom, align);
}

// A recessed slot where numbers or names are drawn.
void slot(cairo_t* cr, double x, double y, double w, double h)
{
    roundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, 2);
    setColor(cr, rgb(0x080c16, 0.85));
    cairo_fill_preserve(cr);
    setColor(cr, withAlpha(pal::panelEdge, 0.9));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void watermarkCogs(cairo_t* cr, double x, double y, double w, double h, uint64_t seed)
{
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    Rng rng(seed);
    for (int i = 0; i < 5; ++i) {
        double r = rng.range(18, 40);
        cogPath(cr, x + rng.range(0, w), y + rng.range(0, h), r, r * 0.8, int(r / 4), rng.range(0, 1));
        circle(cr, 0, 0, 0);
        setColor(cr, rgb(0xffffff, 0.035));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void sidebar(const std::string& out)
{
    Image img(256, 480, false);
    cairo_t* cr = img.cr();
    vgradient(cr, 0, 480, rgb(0x1a2236), rgb(0x0e1220));
    cairo_paint(cr);
    watermarkCogs(cr, 0, 0, 256, 480, 5);
    // left edge: a brass pillar against the field
    cairo_rectangle(cr, 0, 0, 4, 480);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 4, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.2, 0.12, 0.05);
    cairo_pattern_add_color_stop_rgb(p, 0.5, pal::brassLight.r, pal::brassLight.g, pal::brassLight.b);
    cairo_pattern_add_color_stop_rgb(p, 1, pal::brassDark.r, pal::brassDark.g, pal::brassDark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // the two player bays (covered by a board once a player joins)
    for (int i = 0; i < 2; ++i) {
        double t = 128 * i;
        roundedRect(cr, 8.5, t + 6.5, 243, 115, 4);
        setColor(cr, rgb(0x0a0e1a, 0.7));
        cairo_fill_preserve(cr);
        setColor(cr, withAlpha(pal::panelEdge, 0.6));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        label(img, i == 0 ? "1P BAY" : "2P BAY", 14, int(t) + 10);
    }
    // counters: time and enemies
    brassPanel(cr, 6, 258, 246, 30, 4, pal::panel, false);
    label(img, "TIME", 14, 270);
    slot(cr, 44, 263, 72, 21);
    label(img, "ENEMY", 124, 270);
    slot(cr, 158, 263, 70, 21);
    // roster tray: eight berths for the crew icons
    brassPanel(cr, 6, 292, 246, 184, 4, pal::panel, true);
    label(img, "CREW", 128, 300, Align::Centre);
    for (int c = 0; c < 8; ++c) {
        double x = 32 + 53 * (c % 4), y = 320 + 64 * (c / 4);
        roundedRect(cr, x - 1.5, y - 1.5, 35, 57, 3);
        setColor(cr, rgb(0x060810, 0.8));
        cairo_fill(cr);
    }
    // bottom counters: characters still in reserve, and those who got out
    label(img, "STANDBY", 14, 446);
    slot(cr, 60, 440, 40, 21);
    label(img, "EXIT", 152, 446);
    slot(cr, 182, 440, 46, 21);
    img.save(out + "/img/sidebar.gfx");
}

void scoreBoard(Image& board, int player)
{
    cairo_t* cr = board.cr();
    const Rgba accent = player == 0 ? rgb(0x4a80ff) : rgb(0xff5a6a);
    brassPanel(cr, 6, 4, 246, 120, 5, mix(pal::panel, accent, 0.18), true);
    // player badge
    roundedRect(cr, 12, 9, 26, 14, 3);
    vgradient(cr, 9, 23, lighten(accent, 0.3), darken(accent, 0.3));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    monoLabel(board, player == 0 ? "1P" : "2P", fontfile::sansBold, 11, 25, 10, pal::white, rgb(0xd0d8ff),
        Align::Centre);
    // score and contribution: digits are drawn right-aligned at x 224
    label(board, "SCORE", 64, 20);
    slot(cr, 96, 15, 132, 18);
    label(board, "MERIT", 64, 36);
    slot(cr, 96, 32, 132, 17);
    // crew window behind the icon (icon spans x 28..60, y 32..96)
    slot(cr, 25, 29, 38, 60);
    // spell: ready mark at x 144, y 64; name at x 81, y 82
    label(board, "SPELL", 72, 69);
    slot(cr, 140, 62, 88, 18);
    slot(cr, 76, 81, 170, 15);
    // help line strip
    cairo_rectangle(cr, 12, 99, 234, 18);
    setColor(cr, rgb(0x000000, 0.25));
    cairo_fill(cr);
}

void scoreBoards(const std::string& out)
{
    Image sheet(256, 256);
    for (int p = 0; p < 2; ++p) {
        Image b(256, 128);
        scoreBoard(b, p);
        sheet.blit(b, 0, p * 128);
    }
    sheet.save(out + "/img/scorebrd.gfx");
}

// Banner label: a ribbon that fades out at both ends, with the tag at the
// lower left (the card's name image sits in the upper right and the enemy
// bonus runs along the bottom middle).
void bannerLabel(Image& img, int y0, const Rgba& hue, const std::string& tag)
{
    Image cell(256, 32);
    cairo_t* cr = cell.cr();
    hgradient(cr, 0, 256, hue, {{0, 0}, {0.15, 0.75}, {0.85, 0.75}, {1, 0}});
    cairo_rectangle(cr, 0, 2, 256, 28);
    cairo_fill(cr);
    for (double y : {2.5, 29.5}) {
        hgradient(cr, 0, 256, {1, 0.9, 0.6, 1}, {{0, 0}, {0.3, 1}, {0.7, 1}, {1, 0}});
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 256, y);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cogPath(cr, 12, 24, 5, 3.8, 8, 0);
    setColor(cr, pal::brassLight);
    cairo_fill(cr);
    pixelLabel(cell, tag, 20, 21, 1, pal::white, pal::brassLight);
    img.blit(cell, 0, y0);
}

void spellLabels(const std::string& out)
{
    Image img(256, 64);
    bannerLabel(img, 0, rgb(0x801830), "SPELL CARD");
    bannerLabel(img, 32, rgb(0x183c90), "SPELL CARD");
    img.save(out + "/img/spell.gfx");
}

void generate(const std::string& out)
{
    sidebar(out);
    scoreBoards(out);
    spellLabels(out);
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_hud", generate); }
