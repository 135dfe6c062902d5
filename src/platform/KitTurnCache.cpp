#include "platform/KitTurnCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/KitState.h"

namespace {

// Enough for a few thousand bullets; bigger sprites are rare and cheap
// enough to turn each time.
constexpr size_t kByteBudget = 16u << 20;
constexpr int kMaxSide = 160;
constexpr size_t kMaxCandidates = 16384;
// A copy unused for this many frames may give its room to a newer one.
constexpr long kIdleFrames = 30;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
// What an entry costs besides its pixels.
constexpr size_t kEntryBytes = 256;

uint64_t bitsOf(double v)
{
    uint64_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

struct Key {
    SDL_Texture* tex;
    int sx, sy, sw, sh;
    uint64_t w, h, degrees;
    int flip;
    int scaleMode;
    bool operator==(const Key& o) const
    {
        return tex == o.tex && sx == o.sx && sy == o.sy && sw == o.sw && sh == o.sh && w == o.w && h == o.h &&
               degrees == o.degrees && flip == o.flip && scaleMode == o.scaleMode;
    }
};

struct KeyHash {
    size_t operator()(const Key& k) const
    {
        uint64_t h = reinterpret_cast<uintptr_t>(k.tex);
        auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001b3ull + (h >> 29); };
        mix(static_cast<uint32_t>(k.sx) | (static_cast<uint64_t>(static_cast<uint32_t>(k.sy)) << 32));
        mix(static_cast<uint32_t>(k.sw) | (static_cast<uint64_t>(static_cast<uint32_t>(k.sh)) << 32));
        mix(k.w);
        mix(k.h);
        mix(k.degrees);
        mix(static_cast<uint64_t>(k.flip * 4 + k.scaleMode));
        return static_cast<size_t>(h ^ (h >> 31));
    }
};

struct Entry {
    TurnedCopy copy;
    size_t bytes;
    long lastUsed;
};

struct Cache {
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::unordered_set<Key, KeyHash> candidates;
    size_t bytes = 0;
    long frame = 0;
    long lastSweep = -1;
};

Cache& cache()
{
    static Cache c;
    return c;
}

void drop(Cache& c, std::unordered_map<Key, Entry, KeyHash>::iterator it)
{
    if (it->second.copy.texture) SDL_DestroyTexture(it->second.copy.texture);
    c.bytes -= it->second.bytes;
    c.entries.erase(it);
}

// Room for `bytes` more, giving up copies that have been idle a while (at
// most one sweep a frame, so a full cache costs no more than a miss).
bool makeRoom(Cache& c, size_t bytes)
{
    if (c.bytes + bytes <= kByteBudget) return true;
    if (c.lastSweep == c.frame) return false;
    c.lastSweep = c.frame;
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        if (it->second.lastUsed < c.frame - kIdleFrames) {
            auto next = std::next(it);
            drop(c, it);
            it = next;
        } else {
            ++it;
        }
    }
    return c.bytes + bytes <= kByteBudget;
}

// Turn the sprite once with SDL itself, into a transparent texture of its
// own, so the copy looks exactly like a direct draw. SDL's software renderer
// works on the truncated destination rectangle and turns about the centre
// given in floating point; the copy gets the same rectangle size and centre
// at a whole-pixel offset. Then the copy is cut to its visible pixels: a
// transparent pixel leaves the target as it is in every blend mode.
bool turn(SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& place, const SDL_FPoint& centre, double degrees,
    SDL_RendererFlip flip, int tw, int th, TurnedCopy* out)
{
    SDL_Renderer* r = Kit().renderer;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
    if (!t) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, t) != 0) {
        SDL_DestroyTexture(t);
        return false;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_BlendMode mode;
    Uint8 alpha, red, green, blue;
    SDL_GetTextureBlendMode(tex, &mode);
    SDL_GetTextureAlphaMod(tex, &alpha);
    SDL_GetTextureColorMod(tex, &red, &green, &blue);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    const SDL_FRect dst{static_cast<float>(place.x), static_cast<float>(place.y), static_cast<float>(place.w),
        static_cast<float>(place.h)};
    SDL_RenderCopyExF(r, tex, &src, &dst, degrees, &centre, flip);
    SDL_RenderFlush(r);
    SDL_SetTextureBlendMode(tex, mode);
    SDL_SetTextureAlphaMod(tex, alpha);
    SDL_SetTextureColorMod(tex, red, green, blue);
    static std::vector<Uint32> pixels;
    pixels.resize(static_cast<size_t>(tw) * static_cast<size_t>(th));
    const bool read = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), tw * 4) == 0;
    SDL_SetRenderTarget(r, previous);
    if (!read) {
        SDL_DestroyTexture(t);
        return false;
    }
    int x0 = tw, y0 = th, x1 = -1, y1 = -1;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            if (pixels[static_cast<size_t>(y) * tw + x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    *out = TurnedCopy{true, nullptr, 0, 0, place.x, place.y};
    if (x1 < 0) {
        SDL_DestroyTexture(t);
        return true;
    }
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;
    if (w != tw || h != th) {
        SDL_Texture* cut = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (cut && SDL_UpdateTexture(cut, nullptr, &pixels[static_cast<size_t>(y0) * tw + x0], tw * 4) != 0) {
            SDL_DestroyTexture(cut);
            cut = nullptr;
        }
        if (cut) {
            SDL_DestroyTexture(t);
            t = cut;
        } else {
            x0 = y0 = 0;
        }
    }
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    int fullW = 0, fullH = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &fullW, &fullH);
    *out = TurnedCopy{true, t, fullW, fullH, place.x - x0, place.y - y0};
    return true;
}

} // namespace

TurnedCopy KitTurnedSprite(SDL_Texture* tex, const SDL_Rect& src, double w, double h, double degrees,
    SDL_RendererFlip flip, bool scalable)
{
    const KitState& k = Kit();
    if (!k.softwareRenderer || !k.turnCacheEnabled) return {};
    // Colour-keyed pictures only at their own size: SDL scales them
    // differently on the way into a copy.
    if (!scalable && (w != src.w || h != src.h)) return {};
    // The rectangle SDL's software renderer will use: truncated like its own.
    const int rw = static_cast<int>(static_cast<float>(w));
    const int rh = static_cast<int>(static_cast<float>(h));
    if (rw <= 0 || rh <= 0) return {};
    const double c = std::fabs(std::cos(degrees * kRadiansPerDegree));
    const double s = std::fabs(std::sin(degrees * kRadiansPerDegree));
    const double bw = w * c + h * s;
    const double bh = w * s + h * c;
    if (!(bw < kMaxSide) || !(bh < kMaxSide)) return {};
    // Room for the turned picture and a pixel of margin for its smoothed
    // edge on every side, the rectangle a whole number of pixels in.
    const int left = std::max(static_cast<int>(std::ceil((bw - rw) / 2)), 0) + 2;
    const int top = std::max(static_cast<int>(std::ceil((bh - rh) / 2)), 0) + 2;
    const int tw = rw + 2 * left;
    const int th = rh + 2 * top;

    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(tex, &scaleMode);
    const Key key{tex, src.x, src.y, src.w, src.h, bitsOf(w), bitsOf(h), bitsOf(degrees),
        int(flip), int(scaleMode)};
    Cache& cc = cache();
    auto it = cc.entries.find(key);
    if (it != cc.entries.end()) {
        it->second.lastUsed = cc.frame;
        return it->second.copy;
    }
    // The first request only marks the picture; a picture asked for once
    // and never again is not worth a texture.
    if (cc.candidates.erase(key) == 0) {
        if (cc.candidates.size() >= kMaxCandidates) cc.candidates.clear();
        cc.candidates.insert(key);
        return {};
    }
    if (!makeRoom(cc, static_cast<size_t>(tw) * static_cast<size_t>(th) * 4)) return {};
    // SDL turns about the middle of the unrounded size.
    const SDL_FPoint centre{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    TurnedCopy copy;
    if (!turn(tex, src, SDL_Rect{left, top, rw, rh}, centre, degrees, flip, tw, th, &copy)) return {};
    const size_t bytes = static_cast<size_t>(copy.w) * static_cast<size_t>(copy.h) * 4 + kEntryBytes;
    cc.entries.emplace(key, Entry{copy, bytes, cc.frame});
    cc.bytes += bytes;
    return copy;
}

void KitTurnCacheForget(SDL_Texture* tex)
{
    Cache& c = cache();
    for (auto it = c.entries.begin(); it != c.entries.end();) {
        auto next = std::next(it);
        if (it->first.tex == tex) drop(c, it);
        it = next;
    }
    for (auto it = c.candidates.begin(); it != c.candidates.end();) {
        if (it->tex == tex) it = c.candidates.erase(it);
        else ++it;
    }
}

void KitTurnCacheClear()
{
    Cache& c = cache();
    for (auto& [key, entry] : c.entries)
        if (entry.copy.texture) SDL_DestroyTexture(entry.copy.texture);
    c.entries.clear();
    c.candidates.clear();
    c.bytes = 0;
}

void KitTurnCacheFrame() { ++cache().frame; }

int KitTurnCacheSize() { return static_cast<int>(cache().entries.size()); }
