#include "platform/KitTurnCache.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/KitState.h"

namespace {

// The copies are stacked in pages, each page as wide as the copies it
// takes (rounded up to kWidthStep pixels), so that a copy's rows lie one
// after the other in memory. A field of bullets at many headings then draws
// from a few textures whose bookkeeping stays in the cache, and from pixels
// the processor can fetch ahead, not from thousands of small textures.
constexpr size_t kPageBytes = size_t{256} << 10;
constexpr int kWidthStep = 4;
// At most this many pages (32 MiB): room for thousands of bullets; bigger
// sprites are rare and cheap enough to turn each time.
constexpr size_t kMaxPages = 128;
constexpr int kMaxSide = 160;
constexpr size_t kMaxEntries = 1 << 16;
constexpr size_t kMaxCandidates = 16384;
// A page none of whose copies was drawn for this many frames may be
// emptied for newer ones.
constexpr long kIdleFrames = 30;
// A page none of whose copies was drawn for this many frames is let go,
// so that the cache holds what the last seconds drew, not every bullet of
// every stage since start-up. Looked at once in kReleaseCheckFrames.
constexpr long kReleaseFrames = 600;
constexpr long kReleaseCheckFrames = 60;
constexpr size_t kFirstSlots = 4096;
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;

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
        auto mix = [&h](uint64_t v) {
            h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
            h ^= h >> 31;
            h *= 0xbf58476d1ce4e5b9ull;
        };
        mix(static_cast<uint32_t>(k.sx) | (static_cast<uint64_t>(static_cast<uint32_t>(k.sy)) << 32));
        mix(static_cast<uint32_t>(k.sw) | (static_cast<uint64_t>(static_cast<uint32_t>(k.sh)) << 32));
        mix(k.w);
        mix(k.h);
        mix(k.degrees);
        mix(static_cast<uint64_t>(k.flip * 4 + k.scaleMode));
        return static_cast<size_t>(h ^ (h >> 29));
    }
};

struct Entry {
    Key key;
    TurnedCopy copy;
    std::vector<uint32_t> runWords;
    int page = -1; // -1: nothing visible, no room taken
    long lastUsed = 0;
    bool live = false;
};

struct Page {
    SDL_Texture* texture = nullptr; // none: the slot is free for a new page
    int width = 0, height = 0;
    int cursorY = 0; // rows taken
    long lastUsed = 0;
    int live = 0; // copies on it
};

// Open addressing over the entries: a slot holds part of the hash and the
// entry's index, so a lookup reads one small slot and one entry.
constexpr int32_t kEmpty = -1;
constexpr int32_t kRemoved = -2;
struct Slot {
    uint32_t tag = 0;
    int32_t entry = kEmpty;
};

struct Cache {
    std::vector<Slot> slots = std::vector<Slot>(kFirstSlots);
    size_t used = 0; // slots not empty (live and removed)
    std::vector<Entry> entries;
    std::vector<int32_t> freeEntries;
    size_t live = 0;
    std::vector<Page> pages;
    std::unordered_set<Key, KeyHash> candidates;
    long frame = 0;
    long lastRecycle = -1;
    bool pagesFreed = false; // since the heap was last asked to give room back
};

Cache& cache()
{
    static Cache c;
    return c;
}

uint32_t tagOf(size_t hash) { return static_cast<uint32_t>(hash >> 32) | 1u; }

// The slot of `key`, or the slot where it would go (-1 when there is none).
long findSlot(const Cache& c, const Key& key, size_t hash, bool forInsert)
{
    const size_t mask = c.slots.size() - 1;
    const uint32_t tag = tagOf(hash);
    long firstRemoved = -1;
    for (size_t i = hash & mask, n = 0; n < c.slots.size(); i = (i + 1) & mask, ++n) {
        const Slot& s = c.slots[i];
        if (s.entry == kEmpty) return forInsert && firstRemoved >= 0 ? firstRemoved : (forInsert ? long(i) : -1);
        if (s.entry == kRemoved) {
            if (firstRemoved < 0) firstRemoved = static_cast<long>(i);
            continue;
        }
        if (s.tag == tag && c.entries[static_cast<size_t>(s.entry)].key == key) return static_cast<long>(i);
    }
    return forInsert ? firstRemoved : -1;
}

void rehash(Cache& c, size_t size)
{
    std::vector<Slot> old;
    old.swap(c.slots);
    c.slots.assign(size, Slot{});
    c.used = 0;
    const KeyHash hasher;
    for (const Slot& s : old) {
        if (s.entry < 0) continue;
        const size_t hash = hasher(c.entries[static_cast<size_t>(s.entry)].key);
        const size_t mask = size - 1;
        size_t i = hash & mask;
        while (c.slots[i].entry != kEmpty) i = (i + 1) & mask;
        c.slots[i] = s;
        ++c.used;
    }
}

void dropEntry(Cache& c, int32_t index)
{
    Entry& e = c.entries[static_cast<size_t>(index)];
    const long slot = findSlot(c, e.key, KeyHash()(e.key), false);
    if (slot >= 0) c.slots[static_cast<size_t>(slot)].entry = kRemoved;
    e.live = false;
    std::vector<uint32_t>().swap(e.runWords);
    if (e.page >= 0) --c.pages[static_cast<size_t>(e.page)].live;
    c.freeEntries.push_back(index);
    --c.live;
}

const TurnedCopy& addEntry(Cache& c, const Key& key, const TurnedCopy& copy, int page, std::vector<uint32_t> runs = {})
{
    if ((c.used + 1) * 2 > c.slots.size()) rehash(c, c.live * 4 > c.slots.size() ? c.slots.size() * 2 : c.slots.size());
    int32_t index;
    if (!c.freeEntries.empty()) {
        index = c.freeEntries.back();
        c.freeEntries.pop_back();
    } else {
        index = static_cast<int32_t>(c.entries.size());
        c.entries.emplace_back();
    }
    Entry& e = c.entries[static_cast<size_t>(index)];
    e = Entry{key, copy, std::move(runs), page, c.frame, true};
    if (!e.runWords.empty()) e.copy.runs = CopyRuns{e.runWords.data(), e.runWords.size()};
    if (page >= 0) ++c.pages[static_cast<size_t>(page)].live;
    ++c.live;
    const size_t hash = KeyHash()(key);
    const long slot = findSlot(c, key, hash, true);
    Slot& s = c.slots[static_cast<size_t>(slot)];
    if (s.entry == kEmpty) ++c.used;
    s = Slot{tagOf(hash), index};
    return e.copy;
}

// The visible box of a turned picture (`pixels`, `pitch` pixels a row) as
// runs for KitBlitRuns; empty when the box is too big to be described by
// runs.
std::vector<uint32_t> runsOf(const Uint32* pixels, int pitch, int w, int h)
{
    std::vector<uint32_t> words;
    if (w > kRunMaxSide || h > kRunMaxSide) return words;
    for (int y = 0; y < h; ++y) {
        const Uint32* row = pixels + static_cast<size_t>(y) * pitch;
        int first = 0, last = w - 1;
        while (first < w && (row[first] >> 24) == 0) ++first;
        if (first == w) continue;
        while ((row[last] >> 24) == 0) --last;
        words.push_back(static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(first) << 8 |
                        static_cast<uint32_t>(last + 1 - first));
        words.insert(words.end(), row + first, row + last + 1);
    }
    words.shrink_to_fit(); // kept as long as the copy: no spare room
    return words;
}

// Forget the copies page `p` holds and let its texture go.
void clearPage(Cache& c, size_t p)
{
    for (size_t i = 0; c.pages[p].live > 0 && i < c.entries.size(); ++i)
        if (c.entries[i].live && c.entries[i].page == static_cast<int>(p)) dropEntry(c, static_cast<int32_t>(i));
    SDL_DestroyTexture(c.pages[p].texture);
    c.pages[p] = Page{};
}

// With no copy left, the bookkeeping shrinks back to its first size (the
// index and the entries grow with the busiest moment and would keep that).
void shrinkWhenEmpty(Cache& c)
{
    if (c.live > 0 || c.entries.empty()) return;
    std::vector<Entry>().swap(c.entries);
    std::vector<int32_t>().swap(c.freeEntries);
    std::vector<Slot>(kFirstSlots).swap(c.slots);
    c.used = 0;
}

// Let go of every page `doomed` picks and of the copies on it, in one pass
// over the entries.
template <class Doomed>
void releasePages(Cache& c, Doomed doomed)
{
    std::vector<bool> going(c.pages.size(), false);
    bool any = false;
    for (size_t p = 0; p < c.pages.size(); ++p)
        if (c.pages[p].texture && doomed(c.pages[p])) going[p] = any = true;
    if (!any) return;
    for (size_t i = 0; i < c.entries.size(); ++i)
        if (c.entries[i].live && c.entries[i].page >= 0 && going[static_cast<size_t>(c.entries[i].page)])
            dropEntry(c, static_cast<int32_t>(i));
    for (size_t p = 0; p < c.pages.size(); ++p)
        if (going[p]) {
            SDL_DestroyTexture(c.pages[p].texture);
            c.pages[p] = Page{};
        }
    c.pagesFreed = true;
    while (!c.pages.empty() && !c.pages.back().texture) c.pages.pop_back();
    shrinkWhenEmpty(c);
}

// Make page `p` a fresh page for copies up to `width` pixels wide.
bool openPage(Cache& c, size_t p, int width)
{
    const int height = static_cast<int>(kPageBytes / (static_cast<size_t>(width) * 4));
    SDL_Texture* t =
        SDL_CreateTexture(Kit().renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) return false;
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    c.pages[p] = Page{t, width, height, 0, c.frame};
    return true;
}

// Room for a copy of w x h: on the last page of its width, on a new page,
// or on the page idle longest when it has been idle a while (one emptied a
// frame at most, so a full cache costs no more than a miss).
int findRoom(Cache& c, int w, int h, SDL_Rect* out)
{
    const int width = (w + kWidthStep - 1) / kWidthStep * kWidthStep;
    auto place = [&](size_t p) {
        Page& page = c.pages[p];
        if (page.texture && page.width == width && page.cursorY + h <= page.height) {
            *out = SDL_Rect{0, page.cursorY, w, h};
            page.cursorY += h;
            return true;
        }
        return false;
    };
    for (size_t p = c.pages.size(); p-- > 0;)
        if (place(p)) return static_cast<int>(p);
    size_t p = 0;
    while (p < c.pages.size() && c.pages[p].texture) ++p;
    if (p < c.pages.size()) {
        // a page let go earlier: its slot takes the new one
    } else if (p < kMaxPages) {
        c.pages.emplace_back();
    } else {
        if (c.lastRecycle == c.frame) return -1;
        p = 0;
        for (size_t q = 1; q < c.pages.size(); ++q)
            if (c.pages[q].lastUsed < c.pages[p].lastUsed) p = q;
        if (c.pages[p].lastUsed >= c.frame - kIdleFrames) return -1;
        c.lastRecycle = c.frame;
        clearPage(c, p);
    }
    if (!openPage(c, p, width) || !place(p)) return -1;
    return static_cast<int>(p);
}

// Turn the sprite once with SDL itself into a transparent picture, so the
// copy looks exactly like a direct draw. SDL's software renderer works on
// the truncated destination rectangle and turns about the centre given in
// floating point; the copy gets the same rectangle size and centre at a
// whole-pixel offset. Only the box of its visible pixels is kept: a
// transparent pixel leaves the target as it is in every blend mode.
bool turn(Cache& c, const Key& key, SDL_Texture* tex, const SDL_Rect& src, const SDL_Rect& place,
    const SDL_FPoint& centre, double degrees, SDL_RendererFlip flip, int tw, int th, TurnedCopy* out)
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
    SDL_DestroyTexture(t);
    if (!read) return false;

    int x0 = tw, y0 = th, x1 = -1, y1 = -1;
    for (int y = 0; y < th; ++y)
        for (int x = 0; x < tw; ++x)
            if (pixels[static_cast<size_t>(y) * tw + x] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) {
        *out = TurnedCopy{true, nullptr, {}, 0, 0, {}};
        addEntry(c, key, *out, -1);
        return true;
    }
    const int w = x1 - x0 + 1;
    const int h = y1 - y0 + 1;
    SDL_Rect room;
    const int page = findRoom(c, w, h, &room);
    if (page < 0) return false;
    SDL_Texture* pageTexture = c.pages[static_cast<size_t>(page)].texture;
    const Uint32* box = &pixels[static_cast<size_t>(y0) * tw + x0];
    if (SDL_UpdateTexture(pageTexture, &room, box, tw * 4) != 0) return false;
    *out = addEntry(c, key, TurnedCopy{true, pageTexture, room, place.x - x0, place.y - y0, {}}, page, runsOf(box, tw, w, h));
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
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    SDL_GetTextureScaleMode(tex, &scaleMode);
    const Key key{tex, src.x, src.y, src.w, src.h, bitsOf(w), bitsOf(h), bitsOf(degrees), int(flip), int(scaleMode)};
    Cache& cc = cache();
    const long slot = findSlot(cc, key, KeyHash()(key), false);
    if (slot >= 0) {
        Entry& e = cc.entries[static_cast<size_t>(cc.slots[static_cast<size_t>(slot)].entry)];
        e.lastUsed = cc.frame;
        if (e.page >= 0) cc.pages[static_cast<size_t>(e.page)].lastUsed = cc.frame;
        return e.copy;
    }
    const double c = std::fabs(std::cos(degrees * kRadiansPerDegree));
    const double s = std::fabs(std::sin(degrees * kRadiansPerDegree));
    const double bw = w * c + h * s;
    const double bh = w * s + h * c;
    if (!(bw < kMaxSide) || !(bh < kMaxSide)) return {};
    // The first request only marks the picture; a picture asked for once
    // and never again is not worth a copy.
    if (cc.candidates.erase(key) == 0) {
        if (cc.candidates.size() >= kMaxCandidates) cc.candidates.clear();
        cc.candidates.insert(key);
        return {};
    }
    if (cc.live >= kMaxEntries) return {};
    // Room for the turned picture and a pixel of margin for its smoothed
    // edge on every side, the rectangle a whole number of pixels in.
    const int left = std::max(static_cast<int>(std::ceil((bw - rw) / 2)), 0) + 2;
    const int top = std::max(static_cast<int>(std::ceil((bh - rh) / 2)), 0) + 2;
    // SDL turns about the middle of the unrounded size.
    const SDL_FPoint centre{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    TurnedCopy copy;
    if (!turn(cc, key, tex, src, SDL_Rect{left, top, rw, rh}, centre, degrees, flip, rw + 2 * left, rh + 2 * top,
            &copy))
        return {};
    return copy;
}

void KitTurnCacheForget(SDL_Texture* tex)
{
    Cache& c = cache();
    bool dropped = false;
    for (size_t i = 0; i < c.entries.size(); ++i)
        if (c.entries[i].live && c.entries[i].key.tex == tex) {
            dropEntry(c, static_cast<int32_t>(i));
            dropped = true;
        }
    for (auto it = c.candidates.begin(); it != c.candidates.end();) {
        if (it->tex == tex) it = c.candidates.erase(it);
        else ++it;
    }
    // Pages that held only this picture's copies go with it.
    if (dropped) releasePages(c, [](const Page& p) { return p.live == 0; });
}

void KitTurnCacheClear()
{
    Cache& c = cache();
    for (Page& p : c.pages)
        if (p.texture) SDL_DestroyTexture(p.texture);
    const long frame = c.frame;
    c = Cache{};
    c.frame = frame;
}

void KitTurnCacheFrame()
{
    Cache& c = cache();
    ++c.frame;
    if (c.frame % kReleaseCheckFrames != 0) return;
    releasePages(c, [&c](const Page& p) { return p.lastUsed < c.frame - kReleaseFrames; });
    // The pages' pixels live in the heap among smaller blocks; the room
    // they leave stays resident until the allocator is asked to give it
    // back (between stages that was 14 MB of a 69 MB game).
    if (c.pagesFreed) {
        c.pagesFreed = false;
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
    }
}

int KitTurnCacheSize() { return static_cast<int>(cache().live); }

long KitTurnCacheBytes()
{
    const Cache& c = cache();
    size_t bytes = 0;
    for (const Page& p : c.pages)
        if (p.texture) bytes += static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 4;
    for (const Entry& e : c.entries) bytes += e.runWords.capacity() * sizeof(uint32_t);
    return static_cast<long>(bytes);
}
