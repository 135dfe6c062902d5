// The eight crews' tanks and their roster icons:
//   img/charas/<name>.gfx  8 directions x 4 frames of 32 x 32 (row = direction:
//                          up, up-right, right, down-right, down, down-left,
//                          left, up-left; column = animation frame)
//   img/charaicons.gfx     16 cells of 32 x 64: 0..7 the crews' icons, 9..12
//                          the roster markers for in play, exited, lost and
//                          rescued (drawn additively over an icon)
//   img/charas/playermark.gfx  2 cells of 48 x 48: the ring and number drawn
//                          under player 1's and player 2's own tanks, so a
//                          player's tank never looks like a waiting captive
#include "Characters.h"
#include "Palette.h"
#include "Sprites.h"

#include <cmath>

namespace {
using namespace art;

// Fills the current path with a screen-space gradient lit from the upper
// left, whatever rotation the path was built under.
void litFill(cairo_t* cr, const Rgba& base, double x0, double y0, double x1, double y1)
{
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    Rgba hi = lighten(base, 0.35), lo = darken(base, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 0, hi.r, hi.g, hi.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.5, base.r, base.g, base.b, 1);
    cairo_pattern_add_color_stop_rgba(p, 1, lo.r, lo.g, lo.b, 1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

// One tank cell. Local frame: forward is +x, centre at the origin.
void tankCell(Image& cell, int who, int direction, int frame)
{
    cairo_t* cr = cell.cr();
    const Rgba body = pal::crew[who];
    cairo_save(cr);
    cairo_translate(cr, 16, 16);
    cairo_rotate(cr, (-90 + 45 * direction) * M_PI / 180.0);
    // tracks with treads that roll with the frame
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        roundedRect(cr, -10, side * 7.5 - 3, 20, 6, 2);
        litFill(cr, rgb(0x3c3a44), 6, 6, 26, 26);
        cairo_save(cr);
        roundedRect(cr, -10, side * 7.5 - 3, 20, 6, 2);
        cairo_clip(cr);
        for (int i = -3; i < 7; ++i) {
            double tx = -10 + i * 4 - frame;
            cairo_move_to(cr, tx, side * 7.5 - 3);
            cairo_line_to(cr, tx, side * 7.5 + 3);
        }
        setColor(cr, rgb(0x8a8898));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // hull
    cairo_new_path(cr);
    roundedRect(cr, -9, -5.5, 18, 11, 2.5);
    litFill(cr, body, 6, 6, 26, 26);
    // brass trim at the front
    cairo_new_path(cr);
    cairo_rectangle(cr, 6, -4.5, 2, 9);
    litFill(cr, pal::brass, 6, 6, 26, 26);
    // turret sways a little as it scans
    double sway = std::sin(frame * M_PI / 2) * 0.12;
    cairo_rotate(cr, sway);
    cairo_new_path(cr);
    cairo_rectangle(cr, 2, -1.3, 11 - (frame == 0 ? 1 : 0), 2.6);
    litFill(cr, pal::steel, 6, 6, 26, 26);
    cairo_new_path(cr);
    circle(cr, -0.5, 0, 5.2);
    litFill(cr, lighten(body, 0.15), 8, 8, 22, 22);
    // the crew member in the hatch
    cairo_new_path(cr);
    circle(cr, -1.5, 0, 2.6);
    litFill(cr, pal::hair[who], 10, 10, 20, 20);
    cairo_restore(cr);
    // a lamp that blinks on the second and fourth frames
    if (frame % 2) {
        cairo_save(cr);
        cairo_translate(cr, 16, 16);
        cairo_rotate(cr, (-90 + 45 * direction) * M_PI / 180.0);
        circle(cr, -7.5, -3.5, 1.1);
        setColor(cr, rgb(0xfff0a0));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cell.outline(pal::ink, false, 110);
}

void tankSheets(const std::string& out)
{
    for (int who = 0; who < 8; ++who) {
        Image sheet(128, 256);
        for (int d = 0; d < 8; ++d)
            for (int f = 0; f < 4; ++f) {
                Image cell(32, 32);
                tankCell(cell, who, d, f);
                sheet.blit(cell, f * 32, d * 32);
            }
        sheet.save(out + "/img/charas/" + kCrewNames[who] + ".gfx");
    }
}

// Roster icon: a framed card with the bust and the name; the bottom ten
// rows stay clear because the sidebar's counters sit there.
void icon(Image& cell, int who)
{
    cairo_t* cr = cell.cr();
    roundedRect(cr, 0.5, 0.5, 31, 53, 3);
    vgradient(cr, 0, 54, lighten(pal::crew[who], 0.25), darken(pal::crew[who], 0.45));
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_save(cr);
    roundedRect(cr, 1, 1, 30, 44, 3);
    cairo_clip(cr);
    drawBust(cr, who, Expression::Calm, -3, 1, 38, 49);
    cairo_restore(cr);
    // crew plate: the crew colour with a brass cog, like a badge
    cairo_rectangle(cr, 1, 44, 30, 9);
    setColor(cr, withAlpha(pal::panelDeep, 0.85));
    cairo_fill(cr);
    cogPath(cr, 16, 48.5, 4, 3, 6, 0);
    setColor(cr, pal::brass);
    cairo_fill(cr);
    for (int i = 0; i < who % 4 + 1; ++i) {
        // pips tell the crews apart in greyscale too
        circle(cr, 5 + i * 3, 48.5, 1);
        circle(cr, 27 - i * 3, 48.5, 1);
    }
    setColor(cr, lighten(pal::crew[who], 0.3));
    cairo_fill(cr);
}

// Markers are added on top of an icon: bright colour on transparent.
void marker(Image& cell, int state)
{
    cairo_t* cr = cell.cr();
    const Rgba colours[4] = {rgb(0x60c0ff), rgb(0x60ff90), rgb(0xff4040), rgb(0xffd040)};
    const char* words[4] = {"GO", "EXIT", "LOST", "SAVE"};
    Rgba c = colours[state];
    roundedRect(cr, 1.5, 1.5, 29, 51, 3);
    setColor(cr, withAlpha(c, 0.9));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (state == 2) { // lost: a cross over the face
        cairo_move_to(cr, 6, 8);
        cairo_line_to(cr, 26, 38);
        cairo_move_to(cr, 26, 8);
        cairo_line_to(cr, 6, 38);
        cairo_set_line_width(cr, 4);
        setColor(cr, withAlpha(c, 0.8));
        cairo_stroke(cr);
    }
    InkStyle s;
    s.top = lighten(c, 0.5);
    s.bottom = c;
    s.shadowDx = s.shadowDy = 0;
    Mask m = pixelText(words[state], 6);
    inkMask(cell, m, 16 - (m.w + 1) / 2 - 1, 20, s);
}

void icons(const std::string& out)
{
    Image sheet(256, 128);
    for (int who = 0; who < 8; ++who) {
        Image cell(32, 64);
        icon(cell, who);
        sheet.blit(cell, who * 32, 0);
    }
    for (int state = 0; state < 4; ++state) {
        Image cell(32, 64);
        marker(cell, state);
        sheet.blit(cell, (1 + state) * 32, 64); // entries 9..12
    }
    sheet.save(out + "/img/charaicons.gfx");
}

// A player's own mark: a broken ring in the player's colour round the
// tank with the player's number at its upper right.
void playerMark(Image& cell, int player)
{
    cairo_t* cr = cell.cr();
    // The colours of the 1P and 2P badges on the sidebar.
    const Rgba colour = player == 0 ? rgb(0x50a0ff) : rgb(0xff5078);
    for (int quarter = 0; quarter < 4; ++quarter) {
        const double from = quarter * M_PI / 2 + 0.25, to = (quarter + 1) * M_PI / 2 - 0.25;
        cairo_new_path(cr);
        cairo_arc(cr, 24, 24, 16, from, to);
        cairo_set_line_width(cr, 4);
        setColor(cr, withAlpha(pal::ink, 0.8));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, colour);
        cairo_stroke(cr);
    }
    InkStyle s;
    s.top = lighten(colour, 0.6);
    s.bottom = colour;
    s.outline = true;
    s.shadowDx = s.shadowDy = 0;
    Mask m = pixelText(player == 0 ? "1" : "2", 6);
    inkMask(cell, m, 38, 2, s);
}

void playerMarks(const std::string& out)
{
    Image sheet(96, 48);
    for (int player = 0; player < 2; ++player) {
        Image cell(48, 48);
        playerMark(cell, player);
        sheet.blit(cell, player * 48, 0);
    }
    sheet.save(out + "/img/charas/playermark.gfx");
}

void generate(const std::string& out)
{
    tankSheets(out);
    icons(out);
    playerMarks(out);
}
} // namespace

int main(int argc, char** argv) { return art::runGenerator(argc, argv, "qtr_gen_tanks", generate); }
