#pragma once
// State shared by the kit's source files. Internal to src/platform/.

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/FrameLayout.h"

struct KitSettings {
    bool windowed = true;
    int width = 640;
    int height = 480;
    int colorDepth = 32;
    bool waitVSync = true;
    bool mouseVisible = true;
    std::string title = "qtr";
    bool headless = false;
    bool noRender = false;
};

struct DrawState {
    int blendMode = 1;
    int blendParam = 255;
    Uint8 brightR = 255;
    Uint8 brightG = 255;
    Uint8 brightB = 255;
    int filterMode = 0;
};

struct KitState {
    KitSettings settings;
    DrawState draw;
    bool ready = false;  // PlatformInit succeeded and PlatformEnd not yet called
    bool closed = false; // the window was closed
    SDL_Window* window = nullptr;
    // The window's renderer: it shows each finished frame, scaled, with the
    // debug text over it.
    SDL_Renderer* presenter = nullptr;
    // What the game draws with. On a graphics processor it is the presenter,
    // drawing into `target`; where the window's renderer is SDL's software
    // renderer, the game draws with a software renderer of its own into
    // `frame`, our own surface, which the presenter shows through
    // `frameTexture`. The kit may then write to the frame's pixels itself.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* target = nullptr;
    SDL_Surface* frame = nullptr;
    SDL_Texture* frameTexture = nullptr;
    // Colour depth 16 on the software renderer: the frame stays 32-bit (the
    // blitter's fast path) and its colours are cut to 5-6-5 bits as it is
    // shown or read back, which keeps the 16-bit look at the 32-bit speed.
    bool frameLooks16 = false;
    bool softwareRenderer = false; // turned sprites go through the turn cache
    bool turnCacheEnabled = true;  // tests compare with and without it
    int targetW = 640;
    int targetH = 480;
    std::vector<std::string> debugLines;
};

KitState& Kit();

// Drawing is possible and wanted.
inline bool KitCanDraw()
{
    const KitState& k = Kit();
    return k.ready && !k.settings.noRender;
}

// Set a texture's sampling. SDL applies it to the texture at once, even to
// draws still queued in the render batch, so queued draws go out first.
inline void KitSetScaleMode(SDL_Texture* texture, SDL_ScaleMode mode)
{
    SDL_ScaleMode current;
    if (SDL_GetTextureScaleMode(texture, &current) == 0 && current == mode) return;
    SDL_RenderFlush(Kit().renderer);
    if (Kit().presenter && Kit().presenter != Kit().renderer) SDL_RenderFlush(Kit().presenter);
    SDL_SetTextureScaleMode(texture, mode);
}

// One ARGB pixel cut to 5-6-5 colours and widened back: each channel keeps
// its top 5 (green 6) bits and repeats them below.
inline uint32_t KitCutTo565(uint32_t p)
{
    const uint32_t rb = p & 0x00F800F8u;
    const uint32_t g = p & 0x0000FC00u;
    return (p & 0xFF000000u) | rb | ((rb >> 5) & 0x00070007u) | g | ((g >> 6) & 0x00000300u);
}

// Where the last presented frame sits in the window's pixels.
FrameRect KitFrameRect();

// Lifecycle hooks of the other kit files, called by PlatformInit/PlatformEnd.
void KitImagesEnd();
bool KitFontsInit();
void KitFontsEnd();
void KitInputInit();
void KitInputEnd();
void KitInputEvent(const SDL_Event& event);

// Debug text over the presented frame, drawn into the window (not the target).
void KitDrawOverlayText(const std::vector<std::string>& lines, const FrameRect& frame, float scale);
