// Test and tool helpers (see KitTesting.h).
#include "platform/KitTesting.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/Kit.h"
#include "platform/KitImageStore.h"
#include "platform/KitState.h"
#include "platform/KitBlit.h"
#include "platform/KitTurnCache.h"

namespace {

// At most one virtual pad exists at a time, and a non-null g_virtual marks it as attached. The
// index is only good right after attaching, so detaching goes by instance ID instead.
int g_virtualIndex = -1;
SDL_Joystick* g_virtual = nullptr;
int g_virtualButtons = 0;

} // namespace

bool WriteTestImage(const char* path, int w, int h, const uint8_t* rgba, const char* format, bool alpha)
{
    if (!path || !rgba || !format || w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    // The surface borrows the caller's bytes instead of copying them. They are only read here, and
    // the conversion below makes its own pixels, so `rgba` need not outlive the call.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), w, h, 32, w * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!src) return false;
    const bool jpeg = std::strcmp(format, "jpg") == 0;
    SDL_Surface* out =
        SDL_ConvertSurfaceFormat(src, alpha && !jpeg ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(src);
    if (!out) return false;
    const std::string file = NormalizePath(path);
    // An unknown format matches no branch and leaves -1, so the call returns false without writing
    // a file.
    int rc = -1;
    if (std::strcmp(format, "png") == 0) rc = IMG_SavePNG(out, file.c_str());
    else if (std::strcmp(format, "bmp") == 0) rc = SDL_SaveBMP(out, file.c_str());
    else if (jpeg) rc = IMG_SaveJPG(out, file.c_str(), 95);
    SDL_FreeSurface(out);
    return rc == 0;
}

bool ReadTargetPixel(int x, int y, uint8_t* r, uint8_t* g, uint8_t* b)
{
    KitState& k = Kit();
    if (!k.ready || x < 0 || y < 0 || x >= k.targetW || y >= k.targetH) return false;
    Uint32 pixel = 0;
    const SDL_Rect rect{x, y, 1, 1};
    if (SDL_RenderReadPixels(k.renderer, &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return false;
    // As it will be shown (the whole frame is cut at present).
    if (k.frameLooks16) pixel = KitCutTo565(pixel);
    // The casts keep the low 8 bits: 0xFF336699 shifted by 16 is 0xFF33, which gives red 0x33.
    if (r) *r = static_cast<uint8_t>(pixel >> 16);
    if (g) *g = static_cast<uint8_t>(pixel >> 8);
    if (b) *b = static_cast<uint8_t>(pixel);
    return true;
}

int ImageTextureCount() { return KitTextureSetCount(); }

// Switching off only makes KitTurnedSprite return early; copies already held stay and are still
// counted.
void SetTurnCacheEnabled(bool enabled) { Kit().turnCacheEnabled = enabled; }

int TurnedCopyCount() { return KitTurnCacheSize(); }

// Pages count in full however little they hold: one copy 32 pixels wide opens a 32 x 2048 page,
// 262144 bytes, plus its runs.
long TurnedCopyBytes() { return KitTurnCacheBytes(); }

long DirectCopyCount() { return KitBlitCount(); }

bool VirtualPadAttach(int buttons)
{
    // A second attach keeps the first pad and its button count; the new `buttons` is ignored.
    if (g_virtual) return true;
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) return false;
    // VirtualPadSet takes its buttons from a 32-bit mask, so 32 is the most it can drive.
    buttons = buttons < 0 ? 0 : (buttons > 32 ? 32 : buttons);
    g_virtualIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, buttons, 1);
    if (g_virtualIndex < 0) return false;
    g_virtual = SDL_JoystickOpen(g_virtualIndex);
    g_virtualButtons = buttons;
    if (!g_virtual) {
        SDL_JoystickDetachVirtual(g_virtualIndex);
        g_virtualIndex = -1;
        return false;
    }
    return true;
}

void VirtualPadSet(int axisX, int axisY, int hat, uint32_t buttons)
{
    if (!g_virtual) return;
    // Clamped before narrowing: 40000 becomes 32767, where a bare cast would wrap to -25536.
    SDL_JoystickSetVirtualAxis(g_virtual, 0, static_cast<Sint16>(SDL_clamp(axisX, -32768, 32767)));
    SDL_JoystickSetVirtualAxis(g_virtual, 1, static_cast<Sint16>(SDL_clamp(axisY, -32768, 32767)));
    SDL_JoystickSetVirtualHat(g_virtual, 0, static_cast<Uint8>(hat & 0x0F));
    // Each call sets the state of all buttons: a mask of 5 presses indices 0 and 2 and releases
    // the rest.
    for (int i = 0; i < g_virtualButtons; ++i)
        SDL_JoystickSetVirtualButton(g_virtual, i, (buttons >> i) & 1u ? SDL_PRESSED : SDL_RELEASED);
}

void VirtualPadDetach()
{
    if (!g_virtual) return;
    // Find the device index again: indices shift as devices come and go.
    const SDL_JoystickID id = SDL_JoystickInstanceID(g_virtual);
    // The ID had to be read before this, since a closed handle can't be asked for it.
    SDL_JoystickClose(g_virtual);
    g_virtual = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    g_virtualIndex = -1;
}

bool ResizeWindowForTest(int w, int h, int* x, int* y, int* fw, int* fh)
{
    KitState& k = Kit();
    if (!k.ready || !k.window) return false;
    SDL_SetWindowSize(k.window, w, h);
    PumpMessages();
    const FrameRect r = KitFrameRect();
    if (x) *x = r.x;
    if (y) *y = r.y;
    if (fw) *fw = r.w;
    if (fh) *fh = r.h;
    return true;
}

void PushKeyForTest(const char* keyName, bool alt)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    // An unrecognised name gives SDL_SCANCODE_UNKNOWN, and the event is still queued.
    e.key.keysym.scancode = SDL_GetScancodeFromName(keyName ? keyName : "");
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    e.key.keysym.mod = alt ? KMOD_LALT : KMOD_NONE;
    SDL_PushEvent(&e);
}
