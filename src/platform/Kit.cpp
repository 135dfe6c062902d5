// Window, render target, frame presentation, clock, log, messages, paths.
#include "platform/Kit.h"
#include "platform/LogFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/KitState.h"
#include "platform/KitTurnCache.h"
#include "platform/RendererChoice.h"

namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point g_clockBase = Clock::now();

constexpr size_t kMaxDebugLines = 64;

// The earlier way of colour depth 16 on the software renderer, an RGB565
// frame drawn into directly; kept for the present benchmark's comparison.
bool g_direct16Frame = false;

void setHeadlessHints(bool headless)
{
    if (headless) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
}

void destroyDisplay()
{
    KitState& k = Kit();
    KitTurnCacheClear();
    if (k.target) SDL_DestroyTexture(k.target);
    if (k.frameTexture) SDL_DestroyTexture(k.frameTexture);
    if (k.renderer && k.renderer != k.presenter) SDL_DestroyRenderer(k.renderer);
    if (k.frame) SDL_FreeSurface(k.frame);
    if (k.presenter) SDL_DestroyRenderer(k.presenter);
    if (k.window) SDL_DestroyWindow(k.window);
    k.target = nullptr;
    k.frameTexture = nullptr;
    k.renderer = nullptr;
    k.frame = nullptr;
    k.frameLooks16 = false;
    k.presenter = nullptr;
    k.window = nullptr;
}

// A full-screen window is made at the desktop's place and size. Without a
// window manager (a bare X server, a kiosk) nobody resizes it to full
// screen, and SDL would then draw for a size the window does not have.
bool desktopBounds(SDL_Rect* out)
{
    SDL_Rect r;
    if (SDL_GetDisplayBounds(0, &r) != 0 || r.w <= 0 || r.h <= 0) return false;
    *out = r;
    return true;
}

// The OpenGL renderer string of the context an SDL renderer has just made
// current; empty when there is none (a renderer on another API).
std::string currentGlRenderer()
{
    if (!SDL_GL_GetCurrentContext()) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The window's renderer: the accelerated one on a graphics processor, SDL's
// software renderer where the accelerated one would rasterise on the
// processor anyway, or whichever SDL_RENDER_DRIVER names. `why` says why.
SDL_Renderer* createRenderer(SDL_Window* window, bool headless, bool vsync, std::string* why)
{
    const Uint32 software = SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE;
    SDL_Renderer* r = nullptr;
    if (headless) {
        *why = "headless";
    } else {
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        r = SDL_CreateRenderer(window, -1, flags);
        if (named && *named) {
            *why = std::string("SDL_RENDER_DRIVER is ") + named;
        } else if (!r) {
            *why = std::string("no accelerated renderer: ") + SDL_GetError();
        } else {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(r, &info);
            const std::string name = info.name ? info.name : "?";
            const std::string gl = currentGlRenderer();
            if (IsSoftwareRasteriser(gl)) {
                *why = "the accelerated renderer, " + name + ", draws with " + gl + ", a software rasteriser";
                SDL_DestroyRenderer(r);
                r = nullptr;
                // The window's own pixels then go to X directly, not
                // through that rasteriser again.
                if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
                    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            } else {
                *why = gl.empty() ? "a graphics processor" : "a graphics processor: " + gl;
            }
        }
    }
    if (!r) r = SDL_CreateRenderer(window, -1, software);
    return r;
}

SDL_Texture* createTarget(SDL_Renderer* r, int depth, int w, int h)
{
    SDL_Texture* t = nullptr;
    if (depth == 16) t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    return t;
}

// Where the window's renderer is SDL's software renderer, the game draws
// into a surface of our own with a software renderer made for it (so the
// kit may blend into its pixels), and the window shows it through a
// streaming texture. False, with nothing made, on any failure.
bool createOwnFrame(KitState& k, int depth, int w, int h)
{
    const bool direct16 = depth == 16 && g_direct16Frame;
    const Uint32 format = direct16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_ARGB8888;
    k.frameLooks16 = depth == 16 && !direct16;
    k.frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
    if (k.frame) k.renderer = SDL_CreateSoftwareRenderer(k.frame);
    if (k.renderer) k.frameTexture = SDL_CreateTexture(k.presenter, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (k.frameTexture) {
        SDL_SetTextureBlendMode(k.frameTexture, SDL_BLENDMODE_NONE);
        return true;
    }
    if (k.renderer) SDL_DestroyRenderer(k.renderer);
    if (k.frame) SDL_FreeSurface(k.frame);
    k.renderer = nullptr;
    k.frame = nullptr;
    k.frameLooks16 = false;
    return false;
}

// No display to show a box on: headless, a dummy video driver, or no X/Wayland.
bool noDisplay()
{
    if (Kit().settings.headless) return true;
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) return true;
    const char* x = SDL_getenv("DISPLAY");
    const char* wl = SDL_getenv("WAYLAND_DISPLAY");
    return !(x && *x) && !(wl && *wl);
}

// F11, or Alt with either Enter, pressed (not a key repeat).
bool isFullScreenToggle(const SDL_Event& e)
{
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_F11) return true;
    return (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT) != 0;
}

} // namespace

KitState& Kit()
{
    static KitState state;
    return state;
}

FrameRect KitFrameRect()
{
    KitState& k = Kit();
    int ow = 0;
    int oh = 0;
    // The window's own pixels: the renderer's output size would be the
    // target's while the target is bound (the software renderer's case).
    if (k.window) SDL_GetWindowSizeInPixels(k.window, &ow, &oh);
    if (ow <= 0 || oh <= 0) {
        ow = k.targetW;
        oh = k.targetH;
    }
    return FitFrame(ow, oh, k.targetW, k.targetH);
}

// ---- start-up settings ----

void ChangeWindowMode(bool windowed)
{
    KitState& k = Kit();
    k.settings.windowed = windowed;
    if (!k.window || k.settings.headless) return;
    if (windowed) {
        SDL_SetWindowFullscreen(k.window, 0);
        SDL_SetWindowSize(k.window, k.settings.width, k.settings.height);
        SDL_SetWindowPosition(k.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    SDL_Rect place;
    if (desktopBounds(&place)) {
        SDL_SetWindowPosition(k.window, place.x, place.y);
        SDL_SetWindowSize(k.window, place.w, place.h);
    }
    SDL_SetWindowFullscreen(k.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool IsWindowed() { return Kit().settings.windowed; }

void SetScreenMode(int width, int height, int colorDepth, int /*refreshRate*/)
{
    KitSettings& s = Kit().settings;
    if (Kit().ready) return; // the target is made once, at init
    if (width > 0 && width <= 8192 && height > 0 && height <= 8192) {
        s.width = width;
        s.height = height;
    }
    s.colorDepth = colorDepth == 16 ? 16 : 32;
}

void SetWaitVSync(bool wait)
{
    KitState& k = Kit();
    k.settings.waitVSync = wait;
    if (k.presenter && !k.settings.headless) SDL_RenderSetVSync(k.presenter, wait ? 1 : 0);
}

void SetWindowTitle(const char* title)
{
    KitState& k = Kit();
    k.settings.title = title ? title : "";
    if (k.window) SDL_SetWindowTitle(k.window, k.settings.title.c_str());
}

void SetMouseVisible(bool visible)
{
    KitState& k = Kit();
    k.settings.mouseVisible = visible;
    if (k.ready && !k.settings.headless) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SetDrawTarget(int /*target*/) {}

void PlatformSetHeadless(bool headless)
{
    KitState& k = Kit();
    if (k.ready) return;
    k.settings.headless = headless;
    setHeadlessHints(headless);
}

bool PlatformIsHeadless() { return Kit().settings.headless; }

void PlatformSetNoRender(bool noRender) { Kit().settings.noRender = noRender; }

int PlatformInit()
{
    KitState& k = Kit();
    if (k.ready) return 0;
    const KitSettings& s = k.settings;
    if (s.headless) setHeadlessHints(true);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "qtr: video start-up failed: %s\n", SDL_GetError());
        return -1;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    Uint32 windowFlags = s.windowed ? SDL_WINDOW_RESIZABLE : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (s.headless) windowFlags = SDL_WINDOW_HIDDEN;
    SDL_Rect place{static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED), s.width,
        s.height};
    if (!s.windowed && !s.headless) desktopBounds(&place);
    k.window = SDL_CreateWindow(s.title.c_str(), place.x, place.y, place.w, place.h, windowFlags);
    std::string why;
    if (k.window) k.presenter = createRenderer(k.window, s.headless, s.waitVSync, &why);
    SDL_RendererInfo info{};
    k.softwareRenderer =
        k.presenter && SDL_GetRendererInfo(k.presenter, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (k.softwareRenderer && createOwnFrame(k, s.colorDepth, s.width, s.height)) {
        // the game draws into k.frame
    } else if (k.presenter) {
        k.renderer = k.presenter;
        k.target = createTarget(k.renderer, s.colorDepth, s.width, s.height);
    }
    if (!k.renderer || (!k.frame && (!k.target || SDL_SetRenderTarget(k.renderer, k.target) != 0))) {
        std::fprintf(stderr, "qtr: window start-up failed: %s\n", SDL_GetError());
        destroyDisplay();
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return -1;
    }
    k.targetW = s.width;
    k.targetH = s.height;
    if (!s.headless) {
        const std::string line = std::string("Renderer: ") + (info.name ? info.name : "?") + " (" + why + ")";
        AppLog(line.c_str());
    }
    SDL_SetRenderDrawBlendMode(k.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(k.renderer, 0, 0, 0, 255);
    SDL_RenderClear(k.renderer);
    if (!s.headless) SDL_ShowCursor(s.mouseVisible ? SDL_ENABLE : SDL_DISABLE);

    k.ready = true;
    k.closed = false;
    k.draw = DrawState{};
    KitFontsInit();
    KitInputInit();
    g_clockBase = Clock::now();
    return 0;
}

void PlatformEnd()
{
    KitState& k = Kit();
    if (!k.ready) return;
    KitInputEnd();
    KitFontsEnd();
    KitImagesEnd();
    destroyDisplay();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    k.ready = false;
    k.debugLines.clear();
}

// ---- frame ----

namespace {

// The frame into its streaming texture: a plain copy, or with colour depth
// 16 each pixel cut to 5-6-5 on the way (one pass either way; the frame
// itself keeps its 32-bit colours).
void uploadFrame(KitState& k)
{
    SDL_Surface* f = k.frame;
    void* pixels = nullptr;
    int pitch = 0;
    if (!k.frameLooks16 || SDL_LockTexture(k.frameTexture, nullptr, &pixels, &pitch) != 0) {
        SDL_UpdateTexture(k.frameTexture, nullptr, f->pixels, f->pitch);
        return;
    }
    for (int y = 0; y < f->h; ++y) {
        const uint32_t* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(f->pixels) + y * f->pitch);
        uint32_t* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
        int x = 0;
#if defined(__SSE2__)
        // Four pixels at a time, the same masks and shifts as KitCutTo565.
        const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
        const __m128i redBlue = _mm_set1_epi32(0x00F800F8), redBlueLow = _mm_set1_epi32(0x00070007);
        const __m128i green = _mm_set1_epi32(0x0000FC00), greenLow = _mm_set1_epi32(0x00000300);
        for (; x + 4 <= f->w; x += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
            const __m128i rb = _mm_and_si128(p, redBlue);
            const __m128i g = _mm_and_si128(p, green);
            __m128i out = _mm_or_si128(_mm_and_si128(p, alpha), rb);
            out = _mm_or_si128(out, _mm_and_si128(_mm_srli_epi32(rb, 5), redBlueLow));
            out = _mm_or_si128(out, g);
            out = _mm_or_si128(out, _mm_and_si128(_mm_srli_epi32(g, 6), greenLow));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + x), out);
        }
#endif
        for (; x < f->w; ++x) to[x] = KitCutTo565(from[x]);
    }
    SDL_UnlockTexture(k.frameTexture);
}

// Black bars round the frame. Only the bars: the frame covers the rest, and
// clearing a whole full-screen window every frame costs the software
// renderer a pass over all its pixels.
void clearBars(SDL_Renderer* p, const FrameRect& fr)
{
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(p, &ow, &oh) != 0) {
        SDL_RenderClear(p);
        return;
    }
    const int right = fr.x + fr.w, bottom = fr.y + fr.h;
    const SDL_Rect bars[4] = {
        {0, 0, ow, fr.y}, {0, bottom, ow, oh - bottom}, {0, fr.y, fr.x, fr.h}, {right, fr.y, ow - right, fr.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(p, &bar);
}

} // namespace

void KitSetDirect16Frame(bool direct) { g_direct16Frame = direct; }

int PumpMessages()
{
    KitState& k = Kit();
    if (!k.ready) return k.closed ? 1 : 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) k.closed = true;
        else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) k.closed = true;
        else if (isFullScreenToggle(e)) ChangeWindowMode(!k.settings.windowed);
        else KitInputEvent(e);
    }
    return k.closed ? 1 : 0;
}

void FlipScreen()
{
    KitState& k = Kit();
    if (!k.ready) return;
    if (k.settings.noRender) {
        SDL_PumpEvents();
        return;
    }
    SDL_Texture* shown = k.target;
    if (k.frame) {
        SDL_RenderFlush(k.renderer);
        uploadFrame(k);
        shown = k.frameTexture;
    } else {
        SDL_SetRenderTarget(k.renderer, nullptr);
    }
    SDL_Renderer* p = k.presenter;
    SDL_SetRenderDrawBlendMode(p, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(p, 0, 0, 0, 255);
    const FrameRect fr = KitFrameRect();
    clearBars(p, fr);
    const bool exact = IsIntegerFit(fr, k.targetW, k.targetH);
    KitSetScaleMode(shown, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect dst{fr.x, fr.y, fr.w, fr.h};
    SDL_RenderCopy(p, shown, nullptr, &dst);
    if (!k.debugLines.empty())
        KitDrawOverlayText(k.debugLines, fr, static_cast<float>(fr.w) / static_cast<float>(k.targetW));
    SDL_RenderPresent(p);
    if (!k.frame) SDL_SetRenderTarget(k.renderer, k.target);
    KitTurnCacheFrame();
}

int NowMillis()
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - g_clockBase).count();
    return static_cast<int>(ms);
}

void SleepMillis(int ms)
{
    if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

void* MainWindow() { return Kit().window; }

namespace {
std::string g_appLogPath = "AppLog.txt";
}

void SetAppLogPath(const char* path) { g_appLogPath = path && *path ? path : "AppLog.txt"; }

void AppLog(const char* line)
{
    std::FILE* f = std::fopen(g_appLogPath.c_str(), "a");
    if (!f) return;
    std::fputs(line ? line : "", f);
    std::fputc('\n', f);
    std::fflush(f);
    std::fclose(f);
}

void DebugPrint(const char* text)
{
    if (!text) return;
    KitState& k = Kit();
    if (k.settings.headless) {
        // Scripts end their lines with CR LF; standard output gets plain LF.
        for (const char* p = text; *p; ++p)
            if (*p != '\r') std::fputc(*p, stdout);
        std::fflush(stdout);
    }
    // Continue the last line until a line break, as a console would.
    if (k.debugLines.empty()) k.debugLines.emplace_back();
    for (const char* p = text; *p; ++p) {
        if (*p == '\r') continue;
        if (*p == '\n') k.debugLines.emplace_back();
        else k.debugLines.back().push_back(*p);
    }
    while (k.debugLines.size() > kMaxDebugLines) k.debugLines.erase(k.debugLines.begin());
}

void DebugClear() { Kit().debugLines.clear(); }

void ShowMessageBox(const char* caption, const char* text, bool error)
{
    const char* c = caption ? caption : "";
    const char* t = text ? text : "";
    if (!noDisplay()) {
        const Uint32 flags = error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
        if (SDL_ShowSimpleMessageBox(flags, c, t, Kit().window) == 0) return;
    }
    std::fprintf(stderr, "%s: %s\n", c, t);
    std::fflush(stderr);
}

bool SaveScreenshot(const char* path)
{
    KitState& k = Kit();
    if (!k.ready || !path) return false;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, k.targetW, k.targetH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return false;
    bool ok = SDL_RenderReadPixels(k.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    // As it is shown: colour depth 16 is cut at present.
    if (ok && k.frameLooks16)
        for (int y = 0; y < surface->h; ++y) {
            uint32_t* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) row[x] = KitCutTo565(row[x]);
        }
    if (ok) {
        // The target's alpha is meaningless; the picture is opaque.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
        ok = rgb && IMG_SavePNG(rgb, NormalizePath(path).c_str()) == 0;
        if (rgb) SDL_FreeSurface(rgb);
    }
    SDL_FreeSurface(surface);
    return ok;
}

// ---- paths ----

std::string NormalizePath(const char* path)
{
    std::string p = path ? path : "";
    for (char& ch : p)
        if (ch == '\\') ch = '/';
    return p;
}
