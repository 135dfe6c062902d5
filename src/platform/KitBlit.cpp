#include "platform/KitBlit.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/KitState.h"

namespace {

long g_blits = 0;

// The frame's surface when draws go to it now, unclipped, in 32 bits; null
// otherwise (a graphics processor's target, an RGB565 frame, a clip set).
SDL_Surface* currentTarget()
{
    const KitState& k = Kit();
    SDL_Surface* s = k.frame;
    if (!s || !s->pixels || !s->format || s->format->format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    if (SDL_GetRenderTarget(k.renderer) != nullptr || SDL_RenderIsClipEnabled(k.renderer)) return nullptr;
    return s;
}

// SDL's blitter for a picture with its own alpha, no modulation: a
// transparent pixel leaves the target alone, an opaque one replaces it;
// otherwise each channel is scaled by alpha and the target's by
// 255 - alpha, each product shifted down by 8 bits, the alpha channel
// itself scaled by 255.
inline uint32_t blendPlain(uint32_t s, uint32_t d)
{
    const uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const uint32_t na = 255 - a;
    const uint32_t srb = ((s & 0x00FF00FFu) * a >> 8) & 0x00FF00FFu;
    const uint32_t sg = ((s >> 8) & 0xFFu) * a >> 8;
    const uint32_t sa = a * 255 >> 8;
    const uint32_t drb = ((d & 0x00FF00FFu) * na >> 8) & 0x00FF00FFu;
    const uint32_t dg = ((d >> 8) & 0xFFu) * na >> 8;
    const uint32_t da = (d >> 24) * na >> 8;
    return (srb + drb) | ((sg + dg) << 8) | ((sa + da) << 24);
}

void blendPlainRun(const uint32_t* src, uint32_t* dst, int len)
{
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time, two in each half as 16-bit channels: the
    // same products and shifts as the scalar form.
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i all255 = _mm_set1_epi16(255);
    const __m128i alphaOf = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto half = [&](__m128i s, __m128i d) {
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
        const __m128i sm = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLanes)), 8);
        const __m128i dm = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, all255)), 8);
        return _mm_add_epi16(sm, dm);
    };
    for (; i + 4 <= len; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i sa = _mm_and_si128(s, alphaOf);
        const __m128i opaque = _mm_cmpeq_epi32(sa, alphaOf);
        const __m128i clear = _mm_cmpeq_epi32(sa, zero);
        if (_mm_movemask_epi8(clear) == 0xFFFF) continue;
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
            continue;
        }
        const __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
        __m128i out = _mm_packus_epi16(lo, hi);
        out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
        out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
#endif
    for (; i < len; ++i) dst[i] = blendPlain(src[i], dst[i]);
}

struct Modulation {
    uint32_t r, g, b, a;
    bool add;
};

// SDL's general blitter, with colour and alpha modulation, blending or
// adding, in whole numbers divided by 255. A transparent pixel comes out
// as the target's own.
inline uint32_t blendModulated(uint32_t s, uint32_t d, const Modulation& m)
{
    uint32_t sr = (s >> 16) & 0xFF, sg = (s >> 8) & 0xFF, sb = s & 0xFF, sa = s >> 24;
    uint32_t dr = (d >> 16) & 0xFF, dg = (d >> 8) & 0xFF, db = d & 0xFF, da = d >> 24;
    sr = sr * m.r / 255;
    sg = sg * m.g / 255;
    sb = sb * m.b / 255;
    sa = sa * m.a / 255;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    if (m.add) {
        dr = std::min(sr + dr, 255u);
        dg = std::min(sg + dg, 255u);
        db = std::min(sb + db, 255u);
    } else {
        dr = sr + (255 - sa) * dr / 255;
        dg = sg + (255 - sa) * dg / 255;
        db = sb + (255 - sa) * db / 255;
        da = sa + (255 - sa) * da / 255;
    }
    return (da << 24) | (dr << 16) | (dg << 8) | db;
}

} // namespace

bool KitBlitRuns(const CopyRuns& runs, int x, int y, SDL_BlendMode mode, Uint8 alpha, Uint8 r, Uint8 g, Uint8 b)
{
    if (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_ADD) return false;
    SDL_Surface* target = currentTarget();
    if (!target) return false;
    // Draws still queued go first.
    SDL_RenderFlush(Kit().renderer);
    const bool plain = mode == SDL_BLENDMODE_BLEND && alpha == 255 && r == 255 && g == 255 && b == 255;
    const Modulation m{r, g, b, alpha, mode == SDL_BLENDMODE_ADD};
    const int tw = target->w;
    const int th = target->h;
    auto* pixels = static_cast<uint32_t*>(target->pixels);
    const size_t pitch = static_cast<size_t>(target->pitch) / 4;
    const uint32_t* w = runs.words;
    const uint32_t* end = w + runs.count;
    while (w < end) {
        const uint32_t head = *w++;
        int len = static_cast<int>(head & 0xFF);
        const uint32_t* src = w;
        w += len;
        const int ty = y + static_cast<int>((head >> 16) & 0xFF);
        if (ty < 0 || ty >= th) continue;
        int tx = x + static_cast<int>((head >> 8) & 0xFF);
        if (tx < 0) {
            src -= tx;
            len += tx;
            tx = 0;
        }
        if (tx + len > tw) len = tw - tx;
        if (len <= 0) continue;
        uint32_t* dst = pixels + static_cast<size_t>(ty) * pitch + static_cast<size_t>(tx);
        if (plain) {
            blendPlainRun(src, dst, len);
        } else {
            for (int i = 0; i < len; ++i) dst[i] = blendModulated(src[i], dst[i], m);
        }
    }
    ++g_blits;
    return true;
}

long KitBlitCount() { return g_blits; }
