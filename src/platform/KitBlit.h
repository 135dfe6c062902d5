#pragma once
// Turned copies written straight into the frame's pixels. SDL's
// software renderer spends most of a busy frame in its per-sprite blit
// (clipping, blit map set-up, then a loop that blends one pixel at a
// time). A copy stored as runs of its visible pixels is blended here four
// pixels at a time with the same arithmetic as SDL's blitter, so the
// picture does not change by a single bit. Internal to src/platform/.

#include <SDL.h>

#include <cstdint>

// A copy's pixels as a stream of runs, one a row from its first visible
// pixel to its last, each a header word followed by its pixels
// (ARGB8888): bits 16-23 the row, 8-15 the first column, 0-7 the length,
// all within the copy's box.
struct CopyRuns {
    const uint32_t* words = nullptr;
    size_t count = 0; // words
};

constexpr int kRunMaxSide = 255;

// Draw `runs` with the copy's top left corner at (x, y) of the target, with
// the blend mode, alpha and colour modulation SDL would apply to the copy's
// texture. False (and nothing drawn) when this cannot be done exactly as
// SDL would: not the software renderer's own 32-bit frame (a graphics
// processor draws, or the frame is 16-bit), another blend, or a clip set.
bool KitBlitRuns(const CopyRuns& runs, int x, int y, SDL_BlendMode mode, Uint8 alpha, Uint8 r, Uint8 g, Uint8 b);

// Copies drawn by KitBlitRuns since start-up (tests).
long KitBlitCount();
