#pragma once
// Turned copies of small sprites for the software renderer. SDL turns a
// sprite by building a new surface on every draw, which costs tens of
// microseconds with smoothing; bullets keep their heading for their whole
// flight, so the same turned picture is asked for frame after frame. A
// picture asked for twice is turned once into a copy kept on a shared page
// and then only copied. Internal to src/platform/.

#include <SDL.h>

#include "platform/KitBlit.h"

// A turned copy of a sprite, cut to the box of its visible pixels (the
// rest of a bullet's cell and the corners a turn adds cost blending time
// and change nothing): the rectangle `src` of `texture`, whose top left
// corner lies `left`, `top` pixels before the sprite's own (truncated)
// destination rectangle. `found` with no texture: nothing of the sprite
// is visible. `runs`: the same pixels as runs for KitBlitRuns (no words
// when the copy is too big for them), valid until the next call here.
struct TurnedCopy {
    bool found = false;
    SDL_Texture* texture = nullptr;
    SDL_Rect src{0, 0, 0, 0};
    int left = 0, top = 0;
    CopyRuns runs;
};

// The copy of `src` of `tex` drawn w x h and turned by `degrees` about its
// centre, `flip` applied first, in the texture's current scale mode; not
// found when the draw should go to SDL directly (not asked for before,
// too big, a colour-keyed picture at another size (`scalable` false), or
// not the software renderer).
TurnedCopy KitTurnedSprite(SDL_Texture* tex, const SDL_Rect& src, double w, double h, double degrees,
    SDL_RendererFlip flip, bool scalable);

// Forget every copy made from `tex` (it is about to be destroyed).
void KitTurnCacheForget(SDL_Texture* tex);
// Drop everything (the renderer is going away).
void KitTurnCacheClear();
// One frame presented: copies unused for a while may make room for others.
void KitTurnCacheFrame();
// Copies held now (tests).
int KitTurnCacheSize();
// Bytes the cache holds: its pages' pixels and the copies' runs.
long KitTurnCacheBytes();
