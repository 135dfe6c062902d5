#pragma once
// Turned copies of small sprites for the software renderer. SDL turns a
// sprite by building a new surface on every draw, which costs tens of
// microseconds with smoothing; bullets keep their heading for their whole
// flight, so the same turned picture is asked for frame after frame. A
// picture asked for twice is turned once into a texture of its own and
// then only copied. Internal to src/platform/.

#include <SDL.h>

// A turned copy of `src` of `tex`, drawn w x h (copies are made only at
// the picture's own size) and turned by `degrees`
// about its centre, with `flip` applied first, in the texture's current
// scale mode; null when the draw should go to SDL directly (not cached
// yet, too big, or the renderer is not the software one). *turnedW and
// *turnedH get the copy's size; its centre is the sprite's centre.
SDL_Texture* KitTurnedSprite(SDL_Texture* tex, const SDL_Rect& src, double w, double h, double degrees,
                             SDL_RendererFlip flip, int* turnedW, int* turnedH);

// Forget every copy made from `tex` (it is about to be destroyed).
void KitTurnCacheForget(SDL_Texture* tex);
// Drop everything (the renderer is going away).
void KitTurnCacheClear();
// One frame presented: copies unused for a while may make room for others.
void KitTurnCacheFrame();
// Copies held now (tests).
int KitTurnCacheSize();
