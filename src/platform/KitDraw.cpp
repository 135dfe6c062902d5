// Drawing state and the draw calls. Every call goes to the persistent render
// target; nothing here allocates.
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/Kit.h"
#include "platform/KitBlit.h"
#include "platform/KitImageStore.h"
#include "platform/KitState.h"
#include "platform/KitTurnCache.h"

namespace {

constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
// Far beyond the screen; keeps the renderer's integer maths away from overflow.
constexpr int kCoordLimit = 1 << 24;
constexpr float kQuadLimit = 1.0e6f;
// The software renderer builds a surface of the scaled size; bound it.
constexpr double kMaxScaledSize = 16384.0;

int limitCoord(int v) { return std::clamp(v, -kCoordLimit, kCoordLimit); }

SDL_BlendMode blendFor(int mode, bool sourceHasAlpha)
{
    switch (mode) {
    case 0: return sourceHasAlpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    case 2: return SDL_BLENDMODE_ADD;
    default: return SDL_BLENDMODE_BLEND;
    }
}

Uint8 modulationAlpha()
{
    const DrawState& d = Kit().draw;
    return d.blendMode == 0 ? 255 : static_cast<Uint8>(d.blendParam);
}

// Picks the texture for this draw and applies the current blend, brightness
// and filter to it. Null when nothing should be drawn.
SDL_Texture* prepare(int image, bool transparent, SDL_Rect* src, TextureSet** setOut)
{
    if (!KitCanDraw()) return nullptr;
    ImageEntry* e = KitImage(image);
    if (!e) return nullptr;
    TextureSet& set = *e->set;
    SDL_Texture* tex = set.texture;
    bool hasAlpha = set.alpha || set.keyed;
    if (set.keyed && !transparent) {
        tex = KitOpaqueTexture(set);
        hasAlpha = false;
    }
    if (!tex) return nullptr;
    const DrawState& d = Kit().draw;
    SDL_SetTextureBlendMode(tex, blendFor(d.blendMode, hasAlpha));
    SDL_SetTextureAlphaMod(tex, modulationAlpha());
    SDL_SetTextureColorMod(tex, d.brightR, d.brightG, d.brightB);
    KitSetScaleMode(tex, d.filterMode == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    *src = e->src;
    if (setOut) *setOut = &set;
    return tex;
}

Uint8 scaleChannel(int value, Uint8 bright)
{
    return static_cast<Uint8>(std::clamp(value, 0, 255) * bright / 255);
}

void setFillColor(uint32_t color)
{
    KitState& k = Kit();
    const DrawState& d = k.draw;
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    if (d.blendMode == 2) mode = SDL_BLENDMODE_ADD;
    else if (d.blendMode != 0) mode = SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(k.renderer, mode);
    SDL_SetRenderDrawColor(k.renderer, scaleChannel((color >> 16) & 0xFF, d.brightR),
        scaleChannel((color >> 8) & 0xFF, d.brightG), scaleChannel(color & 0xFF, d.brightB),
        modulationAlpha());
}

// Corners given in pixels; the rectangle covers x1..x2-1 and y1..y2-1.
SDL_Rect boxOf(int x1, int y1, int x2, int y2)
{
    x1 = limitCoord(x1);
    y1 = limitCoord(y1);
    x2 = limitCoord(x2);
    y2 = limitCoord(y2);
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    return SDL_Rect{x1, y1, x2 - x1, y2 - y1};
}

// Draw `src` scaled to w x h, centred on (cx, cy), turned by `degrees`
// after `flip`. With the software renderer a turned copy made earlier is
// only copied, with the blend, alpha and colour already set on `tex`.
void copyTurned(SDL_Texture* tex, const SDL_Rect& src, double cx, double cy, double w, double h, double degrees,
    SDL_RendererFlip flip, bool scalable)
{
    SDL_Renderer* r = Kit().renderer;
    const float x = static_cast<float>(cx - w / 2);
    const float y = static_cast<float>(cy - h / 2);
    const TurnedCopy copy = KitTurnedSprite(tex, src, w, h, degrees, flip, scalable);
    if (copy.found) {
        SDL_Texture* turned = copy.texture;
        if (!turned) return;
        SDL_BlendMode mode;
        Uint8 alpha, red, green, blue;
        SDL_GetTextureBlendMode(tex, &mode);
        SDL_GetTextureAlphaMod(tex, &alpha);
        SDL_GetTextureColorMod(tex, &red, &green, &blue);
        // Where SDL would put the sprite's rectangle (it truncates), less
        // the copy's margin.
        const int left = static_cast<int>(x) - copy.left;
        const int top = static_cast<int>(y) - copy.top;
        if (copy.runs.words && KitBlitRuns(copy.runs, left, top, mode == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : mode,
                                   mode == SDL_BLENDMODE_NONE ? 255 : alpha, red, green, blue))
            return;
        // Outside the turned rectangle the copy is transparent: an opaque
        // draw must leave those pixels alone, as the direct draw does.
        SDL_SetTextureBlendMode(turned, mode == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : mode);
        SDL_SetTextureAlphaMod(turned, mode == SDL_BLENDMODE_NONE ? 255 : alpha);
        SDL_SetTextureColorMod(turned, red, green, blue);
        const SDL_Rect dst{left, top, copy.src.w, copy.src.h};
        SDL_RenderCopy(r, turned, &copy.src, &dst);
        return;
    }
    const SDL_FRect dst{x, y, static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyExF(r, tex, &src, &dst, degrees, nullptr, flip);
}

// A quad that is a scaled, turned (and perhaps mirrored) rectangle, which is
// what the game's transformed draws produce, is a rotated copy: much cheaper
// than triangles for the software renderer of headless runs.
bool drawRectangleQuad(SDL_Texture* tex, const SDL_Rect& src, float x1, float y1, float x2, float y2, float x3,
    float y3, float x4, float y4, bool scalable)
{
    const double ex = static_cast<double>(x2) - x1;
    const double ey = static_cast<double>(y2) - y1;
    const double fx = static_cast<double>(x4) - x1;
    const double fy = static_cast<double>(y4) - y1;
    const double w = std::hypot(ex, ey);
    const double h = std::hypot(fx, fy);
    if (w < 1e-6 || h < 1e-6) return false;
    if (std::fabs(x3 - (x2 + fx)) > 1e-3 || std::fabs(y3 - (y2 + fy)) > 1e-3) return false;
    if (std::fabs(ex * fx + ey * fy) > 1e-4 * w * h) return false;
    if (w > kMaxScaledSize || h > kMaxScaledSize) return true;
    const double cx = (static_cast<double>(x1) + x3) / 2;
    const double cy = (static_cast<double>(y1) + y3) / 2;
    // Left-handed corners mean the picture is mirrored top to bottom before turning.
    const bool mirrored = ex * fy - ey * fx < 0;
    copyTurned(tex, src, cx, cy, w, h, std::atan2(ey, ex) * kDegreesPerRadian,
        mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE, scalable);
    return true;
}

} // namespace

uint32_t ColorOf(int r, int g, int b)
{
    return (static_cast<uint32_t>(std::clamp(r, 0, 255)) << 16) | (static_cast<uint32_t>(std::clamp(g, 0, 255)) << 8) |
           static_cast<uint32_t>(std::clamp(b, 0, 255));
}

void SetBlend(int mode, int param)
{
    DrawState& d = Kit().draw;
    d.blendMode = (mode == 0 || mode == 2) ? mode : 1;
    d.blendParam = std::clamp(param, 0, 255);
}

void SetBrightness(int r, int g, int b)
{
    DrawState& d = Kit().draw;
    d.brightR = static_cast<Uint8>(std::clamp(r, 0, 255));
    d.brightG = static_cast<Uint8>(std::clamp(g, 0, 255));
    d.brightB = static_cast<Uint8>(std::clamp(b, 0, 255));
}

void SetFilterMode(int mode) { Kit().draw.filterMode = mode == 1 ? 1 : 0; }

int GetFilterMode() { return Kit().draw.filterMode; }

void DrawSprite(int x, int y, int image, bool transparent)
{
    SDL_Rect src;
    SDL_Texture* tex = prepare(image, transparent, &src, nullptr);
    if (!tex) return;
    const SDL_Rect dst{limitCoord(x), limitCoord(y), src.w, src.h};
    SDL_RenderCopy(Kit().renderer, tex, &src, &dst);
}

void DrawSpriteRotated(double cx, double cy, double scale, double angle, int image, bool transparent, bool flipX)
{
    if (!std::isfinite(cx) || !std::isfinite(cy) || !std::isfinite(scale) || !std::isfinite(angle)) return;
    if (std::fabs(cx) > kCoordLimit || std::fabs(cy) > kCoordLimit) return;
    if (scale < 0) {
        // Mirroring both axes is a half turn.
        scale = -scale;
        angle += 3.14159265358979323846;
    }
    SDL_Rect src;
    TextureSet* set = nullptr;
    SDL_Texture* tex = prepare(image, transparent, &src, &set);
    if (!tex) return;
    const double w = src.w * scale;
    const double h = src.h * scale;
    if (w > kMaxScaledSize || h > kMaxScaledSize) return;
    copyTurned(tex, src, cx, cy, w, h, std::fmod(angle * kDegreesPerRadian, 360.0),
        flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE, set->alpha);
}

void DrawSpriteQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int image,
    bool transparent)
{
    const float xs[4] = {x1, x2, x3, x4};
    const float ys[4] = {y1, y2, y3, y4};
    for (int i = 0; i < 4; ++i)
        if (!(std::fabs(xs[i]) < kQuadLimit) || !(std::fabs(ys[i]) < kQuadLimit)) return;
    SDL_Rect src;
    TextureSet* set = nullptr;
    SDL_Texture* tex = prepare(image, transparent, &src, &set);
    if (!tex) return;
    if (drawRectangleQuad(tex, src, x1, y1, x2, y2, x3, y3, x4, y4, set->alpha)) return;
    const DrawState& d = Kit().draw;
    const SDL_Color color{d.brightR, d.brightG, d.brightB, modulationAlpha()};
    const float u0 = static_cast<float>(src.x) / static_cast<float>(set->width);
    const float v0 = static_cast<float>(src.y) / static_cast<float>(set->height);
    const float u1 = static_cast<float>(src.x + src.w) / static_cast<float>(set->width);
    const float v1 = static_cast<float>(src.y + src.h) / static_cast<float>(set->height);
    const SDL_Vertex v[4] = {
        {{x1, y1}, color, {u0, v0}},
        {{x2, y2}, color, {u1, v0}},
        {{x3, y3}, color, {u1, v1}},
        {{x4, y4}, color, {u0, v1}},
    };
    static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(Kit().renderer, tex, v, 4, indices, 6);
}

void FillRect(int x1, int y1, int x2, int y2, uint32_t color) { DrawFilledBox(x1, y1, x2, y2, color, true); }

void DrawFilledBox(int x1, int y1, int x2, int y2, uint32_t color, bool filled)
{
    if (!KitCanDraw()) return;
    const SDL_Rect r = boxOf(x1, y1, x2, y2);
    if (r.w <= 0 || r.h <= 0) return;
    setFillColor(color);
    if (filled) SDL_RenderFillRect(Kit().renderer, &r);
    else SDL_RenderDrawRect(Kit().renderer, &r);
}
