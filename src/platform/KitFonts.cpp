// Kit fonts on SDL_ttf, and the cache of rendered texts.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <list>
#include <string>
#include <system_error>
#include <unordered_map>

#include "platform/HandleTable.h"
#include "platform/Kit.h"
#include "platform/TextObserver.h"
#include "platform/KitState.h"
#include "platform/KitTesting.h"

namespace {

// Turns font handles and UTF-8 strings into white textures that are tinted only when drawn. Fonts
// sit in a handle table, and rendered texts in a least-recently-used cache that both the game's
// text draw and the debug overlay reach through cachedText. KitFontsInit has to run first, because
// openFont refuses to work until SDL_ttf has started. KitFontsEnd undoes it in reverse: cached
// textures, then fonts, then the library. The debug font shares the table, but its textures belong
// to the presenter, so the public draw, width and delete calls turn its handle away.
constexpr const char* kGothic = "ipag.ttf";
constexpr const char* kPGothic = "ipagp.ttf";
constexpr size_t kTextCacheCapacity = 384;
constexpr int kDebugFontSize = 12;
constexpr int kDebugLineHeight = 14;

// Has no destructor, so dropping an entry from the table does not close the font; FontDelete and
// KitFontsEnd close it by hand.
struct FontEntry {
    TTF_Font* font = nullptr;
};

HandleTable<FontEntry>& fonts()
{
    static HandleTable<FontEntry> table;
    return table;
}

// True between a successful TTF_Init and KitFontsEnd, so that TTF_Quit runs once for each start.
bool g_ttfReady = false;
int g_debugFont = -1;
TextDrawObserver g_textObserver = nullptr;
int g_textRenders = 0;

// ---- font files ----

bool isFile(const std::filesystem::path& p)
{
    // The error_code overload makes a missing or unreadable path answer false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// Returns the first file with exactly this name in directory order, or an empty string when there
// is none, the folder is missing or the walk meets an error.
std::string searchFonts(const char* fileName)
{
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it("/usr/share/fonts",
        std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->path().filename() == fileName && isFile(it->path())) return it->path().string();
    return {};
}

// Last resort: the first font file the walk meets, whatever glyphs it holds. The extension test is
// case-sensitive, so a file ending in ".TTF" is passed over.
std::string anyFont()
{
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it("/usr/share/fonts",
        std::filesystem::directory_options::skip_permission_denied, ec);
    for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        const std::string ext = it->path().extension().string();
        if ((ext == ".ttf" || ext == ".otf" || ext == ".ttc") && isFile(it->path())) return it->path().string();
    }
    return {};
}

// Known places first (no fontconfig), then a walk of the system font folder.
std::string fontFile(const char* fileName)
{
    // Failures are remembered too, as an empty path, so the folder tree is walked at most once per
    // name; a font installed while the program runs is not noticed.
    static std::unordered_map<std::string, std::string> found;
    auto hit = found.find(fileName);
    if (hit != found.end()) return hit->second;
    static const char* const kDirs[] = {
        "/usr/share/fonts/opentype/ipafont-gothic/",
        "/usr/share/fonts/truetype/ipafont-gothic/",
        "/usr/share/fonts/opentype/ipafont/",
        "/usr/share/fonts/truetype/ipafont/",
    };
    std::string path;
    for (const char* dir : kDirs)
        if (isFile(std::string(dir) + fileName)) {
            path = std::string(dir) + fileName;
            break;
        }
    if (path.empty()) path = searchFonts(fileName);
    found[fileName] = path;
    return path;
}

// Falls back step by step: the proportional file if the face asks for it, then the fixed-width
// one, then the shared fallback. A null face counts as fixed-width, and the result is empty only
// when no step finds a file.
std::string fontFileForFace(const char* face)
{
    // "ＭＳ Ｐゴシック" is the proportional face; the full-width P tells it apart.
    const bool proportional = face && std::strstr(face, "\xEF\xBC\xB0") != nullptr;
    std::string path = fontFile(proportional ? kPGothic : kGothic);
    if (path.empty() && proportional) path = fontFile(kGothic);
    if (path.empty()) {
        // Worked out once, the first time neither Gothic file is found, then kept for the rest of
        // the run even if empty.
        static const std::string fallback = [] {
            for (const char* name : {"fonts-japanese-gothic.ttf", "DejaVuSans.ttf"}) {
                std::string p = searchFonts(name);
                if (!p.empty()) return p;
            }
            return anyFont();
        }();
        path = fallback;
    }
    return path;
}

// Returns a table handle, or -1 when SDL_ttf is not running, no file is found or the file will not
// open.
int openFont(const char* face, int size, bool bold)
{
    if (!g_ttfReady) return -1;
    const std::string path = fontFileForFace(face);
    if (path.empty()) return -1;
    TTF_Font* f = TTF_OpenFont(path.c_str(), size);
    if (!f) return -1;
    if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    const int handle = fonts().add(FontEntry{f});
    // The table did not take the font, so nothing else would ever close it.
    if (handle < 0) TTF_CloseFont(f);
    return handle;
}

// ---- rendered texts ----

struct CachedText {
    // Kept in the entry as well as in the index, so that eviction can find the index entry from
    // the list's end.
    std::string key;
    SDL_Texture* texture = nullptr; // white text, coloured at draw time; null if it could not be rendered
    int w = 0;
    int h = 0;
};

// The list holds the entries, most recently used first, and the index maps each key to its list
// node. A std::list is needed because its iterators stay valid while other nodes are moved or
// erased. Both must always hold the same keys.
class TextCache {
public:
    // The text rendered in `font`, rendering it only if it is not cached.
    const CachedText* get(int font, TTF_Font* ttf, const char* text)
    {
        makeKey(font, text);
        auto hit = index_.find(key_);
        if (hit != index_.end()) {
            // Moves the node to the front without copying it, so the iterator stored in the index
            // stays good.
            lru_.splice(lru_.begin(), lru_, hit->second);
            return &*hit->second;
        }
        CachedText entry;
        entry.key = key_;
        // Counts attempts, including failed ones; cache hits leave it alone.
        ++g_textRenders;
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(ttf, text, SDL_Color{255, 255, 255, 255})) {
            // The debug text is drawn by the window's renderer, over the frame.
            SDL_Renderer* r = font == g_debugFont ? Kit().presenter : Kit().renderer;
            entry.texture = SDL_CreateTextureFromSurface(r, s);
            entry.w = s->w;
            entry.h = s->h;
            SDL_FreeSurface(s);
        }
        // A failed render is stored as well, with a null texture, so a text that cannot be
        // rendered is not tried again at every draw.
        lru_.push_front(std::move(entry));
        index_.emplace(lru_.front().key, lru_.begin());
        while (lru_.size() > kTextCacheCapacity) evictBack();
        // Eviction takes from the back, so the entry just added survives it. The pointer holds
        // until that entry is evicted, its font is dropped or the cache is cleared.
        return &lru_.front();
    }

    // Scans the whole list, since the index cannot be searched by font. Texts left behind would be
    // served to a later font if it were given the same handle number.
    void dropFont(int font)
    {
        for (auto it = lru_.begin(); it != lru_.end();) {
            if (fontOf(it->key) == font) {
                destroy(*it);
                // The key lives in the list node, so the index entry has to go before the node
                // does.
                index_.erase(it->key);
                it = lru_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // CachedText does not free its texture, so each one is destroyed before the list is emptied.
    void clear()
    {
        for (CachedText& t : lru_) destroy(t);
        lru_.clear();
        index_.clear();
    }

    size_t size() const { return lru_.size(); }

private:
    // The handle's raw bytes come first and have a fixed size, so no separator is needed: with a
    // 4-byte int, font 3 and "Hi" make a 6-byte key.
    void makeKey(int font, const char* text)
    {
        key_.assign(reinterpret_cast<const char*>(&font), sizeof font);
        key_.append(text);
    }

    static int fontOf(const std::string& key)
    {
        int font = 0;
        std::memcpy(&font, key.data(), sizeof font);
        return font;
    }

    static void destroy(CachedText& t)
    {
        if (t.texture) SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
    }

    // Needs a non-empty list. The index entry is erased while the node still holds the key.
    void evictBack()
    {
        destroy(lru_.back());
        index_.erase(lru_.back().key);
        lru_.pop_back();
    }

    std::list<CachedText> lru_;
    std::unordered_map<std::string, std::list<CachedText>::iterator> index_;
    std::string key_; // reused so a cache hit does not allocate
};

TextCache& textCache()
{
    static TextCache cache;
    return cache;
}

// Null for an empty text, an unknown font or a failed render, so callers need a single check
// before using the texture.
const CachedText* cachedText(int font, const char* text)
{
    if (!text || !*text) return nullptr;
    FontEntry* f = fonts().get(font);
    if (!f || !f->font) return nullptr;
    const CachedText* t = textCache().get(font, f->font, text);
    return t && t->texture ? t : nullptr;
}

// Uses only the low byte of `value`, so callers just shift the colour. For 0xFF8040 shifted by 8
// that byte is 128, and a brightness of 128 gives 128 * 128 / 255 = 64.
Uint8 scaleChannel(uint32_t value, Uint8 bright) { return static_cast<Uint8>((value & 0xFF) * bright / 255); }

} // namespace

// Can be called again without starting SDL_ttf twice, though each call resets the render count.
// The result speaks only for SDL_ttf: it is true even if the debug font could not be opened.
bool KitFontsInit()
{
    if (!g_ttfReady) g_ttfReady = TTF_Init() == 0;
    g_textRenders = 0;
    if (g_ttfReady && g_debugFont < 0) g_debugFont = openFont(nullptr, kDebugFontSize, false);
    return g_ttfReady;
}

// Has to run while both renderers still exist, because destroying a renderer also frees its
// textures and the cache would then destroy them a second time.
void KitFontsEnd()
{
    textCache().clear();
    fonts().forEach([](int, FontEntry& e) {
        if (e.font) TTF_CloseFont(e.font);
        e.font = nullptr;
    });
    fonts().clear();
    g_debugFont = -1;
    if (g_ttfReady) TTF_Quit();
    g_ttfReady = false;
}

// Shows the newest lines when there are too many: a target 480 high fits 480 / 14 = 34, so of 40
// lines the first 6 are skipped.
void KitDrawOverlayText(const std::vector<std::string>& lines, const FrameRect& frame, float scale)
{
    SDL_Renderer* r = Kit().presenter;
    const size_t fit = static_cast<size_t>(std::max(1, Kit().targetH / kDebugLineHeight));
    const size_t first = lines.size() > fit ? lines.size() - fit : 0;
    for (size_t i = first; i < lines.size(); ++i) {
        const CachedText* t = cachedText(g_debugFont, lines[i].c_str());
        // The position comes from the index, so an empty line still leaves its gap.
        if (!t) continue;
        // Blend, alpha, colour and filter stay on a texture between draws, so each draw sets all
        // of them.
        SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(t->texture, 255);
        KitSetScaleMode(t->texture, SDL_ScaleModeLinear);
        const float x = static_cast<float>(frame.x) + 2 * scale;
        const float y = static_cast<float>(frame.y) + static_cast<float>((i - first) * kDebugLineHeight) * scale;
        const float w = static_cast<float>(t->w) * scale;
        const float h = static_cast<float>(t->h) * scale;
        // A dark shadow keeps the text readable over any frame.
        SDL_SetTextureColorMod(t->texture, 0, 0, 0);
        const SDL_FRect shadow{x + scale, y + scale, w, h};
        SDL_RenderCopyF(r, t->texture, nullptr, &shadow);
        // Shadow and text share one texture, so the black tint must be undone before the second
        // copy.
        SDL_SetTextureColorMod(t->texture, 255, 255, 255);
        const SDL_FRect dst{x, y, w, h};
        SDL_RenderCopyF(r, t->texture, nullptr, &dst);
    }
}

// A size of zero or less becomes 16, and sizes above 256 are cut to 256. Thickness picks between
// two looks only: 5 is regular, 6 is bold.
int FontCreate(const char* face, int size, int thickness, int /*type*/)
{
    if (!Kit().ready) return -1;
    if (size <= 0) size = 16;
    size = std::min(size, 256);
    return openFont(face, size, thickness >= 6);
}

void FontDelete(int font)
{
    if (font == g_debugFont) return;
    FontEntry* f = fonts().get(font);
    if (!f) return;
    // Cached texts go first, while the handle still names this font.
    textCache().dropFont(font);
    if (f->font) TTF_CloseFont(f->font);
    fonts().remove(font);
}

void DrawTextWithFont(int x, int y, const char* utf8, uint32_t color, int font)
{
    if (!KitCanDraw() || font == g_debugFont) return;
    const CachedText* t = cachedText(font, utf8);
    if (!t) return;
    const DrawState& d = Kit().draw;
    // Mode 0 still blends, unlike an opaque image, because the glyph shapes exist only in the
    // texture's alpha; it just ignores the blend parameter.
    SDL_SetTextureBlendMode(t->texture, d.blendMode == 2 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t->texture, d.blendMode == 0 ? 255 : static_cast<Uint8>(d.blendParam));
    SDL_SetTextureColorMod(t->texture, scaleChannel(color >> 16, d.brightR), scaleChannel(color >> 8, d.brightG),
        scaleChannel(color, d.brightB));
    KitSetScaleMode(t->texture, d.filterMode == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const SDL_Rect dst{std::clamp(x, -(1 << 24), 1 << 24), std::clamp(y, -(1 << 24), 1 << 24), t->w, t->h};
    SDL_RenderCopy(Kit().renderer, t->texture, nullptr, &dst);
    // Reached only for text that was really submitted, and reports the clamped position.
    if (g_textObserver) g_textObserver(dst.x, dst.y, dst.w, dst.h, utf8);
}

void SetTextDrawObserver(TextDrawObserver observer) { g_textObserver = observer; }

// Measures without rendering, so neither the cache nor the render count changes. Every failure
// gives 0.
int TextWidthWithFont(const char* utf8, int font)
{
    if (!utf8 || !*utf8 || font == g_debugFont) return 0;
    FontEntry* f = fonts().get(font);
    if (!f || !f->font) return 0;
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(f->font, utf8, &w, &h) != 0) return 0;
    return w;
}

// Lists each missing character once, in order of first appearance. With an unknown font, all
// characters count as missing.
std::string GlyphsMissingFromFont(const char* utf8, int font)
{
    std::string missing;
    if (!utf8) return missing;
    FontEntry* f = fonts().get(font);
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p) {
        // One UTF-8 sequence; a stray byte counts as one character.
        const unsigned char lead = *p;
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 1;
        // Strips the length marker from the lead byte. For E3 81 82 the length is 3 and the mask
        // 0x0F, leaving 3; the two following bytes then bring the code to 0x3042.
        uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
        int n = 1;
        // Stops at the first byte that is not a continuation, which includes the terminator, so a
        // cut-off sequence is never read past the string's end.
        for (; n < length && (p[n] & 0xC0) == 0x80; ++n) code = (code << 6) | (p[n] & 0x3F);
        const std::string character(reinterpret_cast<const char*>(p), n);
        p += n;
        // Control characters such as a newline have no glyph to look for, so they count as drawn
        // once the font exists.
        const bool drawn = f && f->font && (code < 0x20 || TTF_GlyphIsProvided32(f->font, code));
        if (!drawn && missing.find(character) == std::string::npos) missing += character;
    }
    return missing;
}

int TextRenderCount() { return g_textRenders; }

int TextCacheSize() { return static_cast<int>(textCache().size()); }
