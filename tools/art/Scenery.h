#pragma once
// Painted scenery shared by the title screens and the stage backgrounds:
// skies, layered moor hills, cog silhouettes, stars. All randomness comes
// from the seed given, so the same call paints the same picture.
#include "Image.h"

#include <initializer_list>
#include <string>

namespace art {

void skyGradient(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& horizon);
void stars(cairo_t* cr, double w, double h, int count, uint64_t seed);
// A ridge of hills across the width, base at `y`, roughness `amp`.
void hills(cairo_t* cr, double w, double y, double amp, const Rgba& colour, uint64_t seed, double bottom);
// Big machine silhouettes: cogs, a chimney tower with a lantern.
void machineSkyline(cairo_t* cr, double w, double y, const Rgba& colour, const Rgba& lamp, uint64_t seed);
// Per-pixel grain so large fills are not flat.
void grain(Image& img, double amount, uint64_t seed);

// ---- the stage grounds' kit

// A rectangle of the field, in pixels (the numbers the stage scripts share).
struct Box {
    double x, y, w, h;
};
void fillBox(cairo_t* cr, const Box& b, const Rgba& c);

// Soft round patches of `c` (radius rmin..rmax) scattered over w x h and a
// little past its edges.
void blobs(cairo_t* cr, Rng& rng, int count, double w, double h, double rmin, double rmax, const Rgba& c);
// Flat, dull stones (radius rmin..rmax) strewn over the 384 x 480 field:
// nothing on the ground may look like a bullet.
void pebbles(cairo_t* cr, Rng& rng, int count, double rmin, double rmax, const Rgba& c);
// Short grass or heather strokes (minLen..maxLen long), leaning a little
// either way; `together` strokes them as one path, otherwise one by one
// (where they cross, one by one shows the crossings darker).
enum class Strokes { together, oneByOne };
void tufts(cairo_t* cr, Rng& rng, int count, double w, double h, double minLen, double maxLen, const Rgba& c,
    Strokes strokes);

// The way out of a field: a worn pale patch over the box (reaching `lift`
// above it, corners of `radius`, `worn` at `alpha`) and its marks: two
// posts at the track's end, or tyre marks across a gateway.
enum class ExitMarks { posts, tyreMarks };
struct ExitLook {
    double lift, radius, alpha;
    ExitMarks marks;
};
void exitPatch(cairo_t* cr, const Box& b, const Rgba& worn, const ExitLook& look);

// Chevrons painted on the floor along `angle` (radians) that show the way
// out: `count` of them `step` apart (a negative step lines them up behind
// the first), each reaching `back` behind and `tip` ahead of its place and
// `half` to either side.
struct ChevronLook {
    double step, back, tip, half;
    Rgba colour;
    double width;
    bool roundEnds; // otherwise the context's caps and joins
};
void arrowMarks(cairo_t* cr, double x, double y, double angle, int count, const ChevronLook& look);

// A field background: painted by `paint` on an opaque 384 x 480 image,
// grained with its own seed, saved as img/bg/NAME.gfx under `out`.
struct Backdrop {
    const char* name;
    void (*paint)(Image&);
    uint64_t grainSeed;
};
void paintBackdrops(const std::string& out, std::initializer_list<Backdrop> backdrops, double grainAmount);

} // namespace art
