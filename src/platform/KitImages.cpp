// Image loading, grids, derived images and their handles.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/HandleTable.h"
#include "platform/ImageBytes.h"
#include "platform/Kit.h"
#include "platform/KitImageStore.h"
#include "platform/KitState.h"
#include "platform/KitTurnCache.h"

namespace {

// Decodes image files into textures and hands out integer handles, each a rectangle within a
// shared texture set. Loading, grid cutting and deriving all end in addImage, so handles cut from
// one file share its pixels, and the set's destructor frees them when the last one goes. Textures
// are made on the kit's renderer, so loading needs the kit ready, and KitImagesEnd has to run
// before that renderer is destroyed.
HandleTable<ImageEntry>& images()
{
    static HandleTable<ImageEntry> table;
    return table;
}

int g_textureSets = 0;

bool surfaceHasAlpha(const SDL_Surface* s)
{
    if (s->format->Amask != 0) return true;
    // Paletted files with a transparent index come back colour-keyed.
    return SDL_HasColorKey(const_cast<SDL_Surface*>(s)) == SDL_TRUE;
}

// Decode a file and make its texture. Null when the file is missing or not an image.
std::shared_ptr<TextureSet> loadTextureSet(const char* path, bool keyBlack)
{
    KitState& k = Kit();
    if (!k.ready || !path) return nullptr;
    std::vector<uint8_t> bytes;
    if (!readImageFile(NormalizePath(path), bytes)) return nullptr;
    // The type is judged from the bytes, so a wrong file extension does not matter.
    const ImageType type = checkImageBytes(bytes.data(), bytes.size());
    if (type == ImageType::None) return nullptr;
    const char* typeName = type == ImageType::Png ? "PNG" : type == ImageType::Jpeg ? "JPG"
                                                                                    : "BMP";
    // The stream reads straight from `bytes` without copying, so the vector must outlive this
    // call. The 1 makes SDL_image close the stream, on failure too.
    SDL_Surface* raw = IMG_LoadTyped_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, typeName);
    if (!raw) return nullptr;
    auto set = std::make_shared<TextureSet>();
    set->alpha = surfaceHasAlpha(raw);
    // A picture with its own transparency keeps it; the black key is only for those without.
    set->keyed = keyBlack && !set->alpha;
    SDL_Surface* surface =
        SDL_ConvertSurfaceFormat(raw, set->alpha ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(raw);
    if (!surface) return nullptr;
    set->width = surface->w;
    set->height = surface->h;
    // Only exact black is keyed: a pixel of (1, 0, 0) stays visible.
    if (set->keyed) SDL_SetColorKey(surface, SDL_TRUE, SDL_MapRGB(surface->format, 0, 0, 0));
    // A keyed surface becomes a texture with alpha where the key was.
    set->texture = SDL_CreateTextureFromSurface(k.renderer, surface);
    // A keyed set keeps the surface, and its destructor frees it; otherwise the pixels are no
    // longer needed.
    if (set->keyed && set->texture) {
        set->keyedSource = surface;
    } else {
        SDL_FreeSurface(surface);
    }
    if (!set->texture) return nullptr;
    return set;
}

// An empty rectangle gets no handle, so a cut that lies wholly outside its source comes back as
// -1.
int addImage(const std::shared_ptr<TextureSet>& set, SDL_Rect src)
{
    if (src.w <= 0 || src.h <= 0) return -1;
    return images().add(ImageEntry{set, src});
}

// The part of (x, y, w, h) that lies inside `bounds`, in the same coordinates.
SDL_Rect clipTo(const SDL_Rect& bounds, int x, int y, int w, int h)
{
    // Worked in 64 bits because x + w can overflow an int. With bounds 0 to 100, x = 90 and w = 20
    // leave a width of 10.
    const long long x1 = std::max<long long>(bounds.x, x);
    const long long y1 = std::max<long long>(bounds.y, y);
    const long long x2 = std::min<long long>(static_cast<long long>(bounds.x) + bounds.w, static_cast<long long>(x) + w);
    const long long y2 = std::min<long long>(static_cast<long long>(bounds.y) + bounds.h, static_cast<long long>(y) + h);
    if (x2 <= x1 || y2 <= y1) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2 - x1), static_cast<int>(y2 - y1)};
}

} // namespace

TextureSet::TextureSet() { ++g_textureSets; }

TextureSet::~TextureSet()
{
    // The turn cache is told while the pointers still name live textures, before they are
    // destroyed.
    KitTurnCacheForget(texture);
    KitTurnCacheForget(opaque);
    if (texture) SDL_DestroyTexture(texture);
    if (opaque) SDL_DestroyTexture(opaque);
    if (keyedSource) SDL_FreeSurface(keyedSource);
    --g_textureSets;
}

ImageEntry* KitImage(int handle) { return images().get(handle); }

// Makes the unkeyed texture on first use by lifting the key for a moment, then keeps it in the
// set. If that fails, the result is null and the next call tries again.
SDL_Texture* KitOpaqueTexture(TextureSet& set)
{
    if (set.opaque || !set.keyedSource) return set.opaque;
    SDL_SetColorKey(set.keyedSource, SDL_FALSE, 0);
    set.opaque = SDL_CreateTextureFromSurface(Kit().renderer, set.keyedSource);
    SDL_SetColorKey(set.keyedSource, SDL_TRUE, SDL_MapRGB(set.keyedSource->format, 0, 0, 0));
    return set.opaque;
}

int KitTextureSetCount() { return g_textureSets; }

void KitImagesEnd() { images().clear(); }

int ImageLoad(const char* path)
{
    auto set = loadTextureSet(path, false);
    if (!set) return -1;
    return addImage(set, SDL_Rect{0, 0, set->width, set->height});
}

// Returns 0 once the file has loaded, even if some cells stay -1. `out` is filled with -1 before
// the other checks, so a later failure leaves no stale handles in it.
int ImageLoadGridT(const char* path, int count, int columns, int rows, int cellW, int cellH, bool transparent,
    int* out)
{
    if (!out || count <= 0) return -1;
    std::fill(out, out + count, -1);
    if (columns <= 0 || rows <= 0 || cellW <= 0 || cellH <= 0) return -1;
    if (static_cast<long long>(columns) * rows < count) return -1;
    auto set = loadTextureSet(path, transparent);
    if (!set) return -1;
    const SDL_Rect whole{0, 0, set->width, set->height};
    for (int i = 0; i < count; ++i) {
        // Cells run left to right, then down: with 5 columns of 32 x 48 cells, cell 7 starts at
        // (64, 48).
        const long long x = static_cast<long long>(i % columns) * cellW;
        const long long y = static_cast<long long>(i / columns) * cellH;
        if (x >= set->width || y >= set->height) continue; // a cell past the picture stays -1
        // A cell hanging over the edge is cut, so its handle can be smaller than cellW x cellH.
        out[i] = addImage(set, clipTo(whole, static_cast<int>(x), static_cast<int>(y), cellW, cellH));
    }
    return 0;
}

int ImageLoadGrid(const char* path, int count, int columns, int rows, int cellW, int cellH, int* out)
{
    return ImageLoadGridT(path, count, columns, rows, cellW, cellH, true, out);
}

// The position is relative to the parent's rectangle, and the result is clipped to it. From a
// parent 32 wide at x = 64, x = 16 and w = 32 give 80 to 96, a width of 16.
int ImageDerive(int x, int y, int w, int h, int image)
{
    ImageEntry* parent = images().get(image);
    if (!parent || w <= 0 || h <= 0) return -1;
    const long long ax = static_cast<long long>(parent->src.x) + x;
    const long long ay = static_cast<long long>(parent->src.y) + y;
    if (ax < INT32_MIN || ax > INT32_MAX || ay < INT32_MIN || ay > INT32_MAX) return -1;
    const SDL_Rect r = clipTo(parent->src, static_cast<int>(ax), static_cast<int>(ay), w, h);
    // Copy the pointer first: adding may move the table's storage.
    std::shared_ptr<TextureSet> set = parent->set;
    return addImage(set, r);
}

// Images derived from this one keep working, because they hold the texture set themselves.
void ImageDelete(int image) { images().remove(image); }

bool ImageSize(int image, int* w, int* h)
{
    ImageEntry* e = images().get(image);
    if (!e) return false;
    if (w) *w = e->src.w;
    if (h) *h = e->src.h;
    return true;
}

bool ImageInfo(int image, ImageInfoRecord* out)
{
    ImageEntry* e = images().get(image);
    if (!e || !out) return false;
    out->width = e->src.w;
    out->height = e->src.h;
    // These two describe the whole file, while the size above is this handle's own cut.
    out->alpha = e->set->alpha;
    out->keyed = e->set->keyed;
    return true;
}

int ImageCount() { return images().count(); }
