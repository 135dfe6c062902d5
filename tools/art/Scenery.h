#pragma once
// Painted scenery shared by the title screens and the stage backgrounds:
// skies, layered moor hills, cog silhouettes, stars. All randomness comes
// from the seed given, so the same call paints the same picture.
#include "Image.h"

namespace art {

void skyGradient(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& horizon);
void stars(cairo_t* cr, double w, double h, int count, uint64_t seed);
// A ridge of hills across the width, base at `y`, roughness `amp`.
void hills(cairo_t* cr, double w, double y, double amp, const Rgba& colour, uint64_t seed, double bottom);
// Big machine silhouettes: cogs, a chimney tower with a lantern.
void machineSkyline(cairo_t* cr, double w, double y, const Rgba& colour, const Rgba& lamp, uint64_t seed);
// Per-pixel grain so large fills are not flat.
void grain(Image& img, double amount, uint64_t seed);

} // namespace art
