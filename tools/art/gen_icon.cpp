// The application icon for menus and software centres:
//   OUT/icons/<N>x<N>/qtr.png  for N = 48, 64, 128, 256 and 512
// One vector drawing on a 256-unit square, rendered afresh at every size so
// the small ones stay sharp: a little tank in front of a brass cog on a
// slate tile.
#include "Image.h"
#include "Palette.h"
#include "Sprites.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {
using namespace art;

void drawIcon(cairo_t* cr)
{
    // Tile: rounded slate square with a brass rim.
    roundedRect(cr, 8, 8, 240, 240, 44);
    vgradient(cr, 8, 248, pal::panelEdge, pal::panelDeep);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 8);
    setColor(cr, pal::brass);
    cairo_stroke(cr);

    // The cog behind, upper right.
    cogPath(cr, 150, 104, 78, 62, 12, 0.12);
    rgradient(cr, 140, 94, 80, pal::brassLight, pal::brassDark);
    cairo_fill(cr);
    circle(cr, 150, 104, 26);
    setColor(cr, pal::panelDeep);
    cairo_fill(cr);

    // Tank body with tracks, facing right and up a little.
    cairo_save(cr);
    cairo_translate(cr, 112, 168);
    cairo_rotate(cr, -0.2);
    for (double y : {-40.0, 26.0}) {
        roundedRect(cr, -62, y, 124, 20, 9);
        setColor(cr, pal::steelDark);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 5);
        setColor(cr, pal::ink);
        cairo_stroke(cr);
        for (int i = 0; i < 6; ++i) {
            circle(cr, -48 + i * 19.2, y + 10, 4.5);
            setColor(cr, pal::steel);
            cairo_fill(cr);
        }
    }
    roundedRect(cr, -54, -28, 108, 56, 14);
    vgradient(cr, -28, 28, lighten(pal::copper, 0.25), darken(pal::copper, 0.3));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 6);
    setColor(cr, pal::ink);
    cairo_stroke(cr);
    // Barrel, then the turret over its root.
    roundedRect(cr, 0, -8, 86, 16, 6);
    setColor(cr, pal::steel);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    circle(cr, 0, 0, 24);
    rgradient(cr, -8, -8, 30, pal::brassLight, pal::brassDark);
    cairo_fill_preserve(cr);
    setColor(cr, pal::ink);
    cairo_stroke(cr);
    rivet(cr, 0, 0, 6);
    cairo_restore(cr);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: qtr_gen_icon OUTDIR\n");
        return 2;
    }
    const std::string out = argv[1];
    for (int size : {48, 64, 128, 256, 512}) {
        Image img(size, size);
        cairo_t* cr = img.cr();
        cairo_save(cr);
        cairo_scale(cr, size / 256.0, size / 256.0);
        drawIcon(cr);
        cairo_restore(cr);
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        img.save(out + "/icons/" + dim + "/qtr.png");
    }
    return 0;
}
