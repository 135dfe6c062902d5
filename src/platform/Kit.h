#pragma once
// The 2D kit: window, render target, images, fonts, input, clock, log.
// Game code talks to the screen and the devices only through these calls.
// Every call is safe before PlatformInit and after PlatformEnd (it does
// nothing or returns an empty result), and every call accepts any handle,
// including -1 and handles that were deleted.

#include <cstdint>
#include <string>

// ---- start-up settings (call before PlatformInit) ----
// Window or full screen; also at run time (Alt+Enter and F11 toggle it).
// A window can be resized: the frame scales in whole steps, letterboxed.
void ChangeWindowMode(bool windowed);
bool IsWindowed();
void SetScreenMode(int width, int height, int colorDepth, int refreshRate);
void SetWaitVSync(bool wait);
void SetWindowTitle(const char* title);
void SetMouseVisible(bool visible);
void SetDrawTarget(int target); // only the back buffer (0) exists

// Headless mode: SDL's dummy video and audio drivers, messages to stderr,
// debug text echoed to stdout. Must be chosen before PlatformInit.
void PlatformSetHeadless(bool headless);
bool PlatformIsHeadless();
// Skip every draw call (game logic is unaffected).
void PlatformSetNoRender(bool noRender);

int PlatformInit(); // 0 on success, -1 on failure
void PlatformEnd();

// ---- frame ----
int PumpMessages();       // nonzero once the window was closed
void FlipScreen();        // present the 640x480 target scaled into the window
int NowMillis();          // milliseconds since the kit started
void SleepMillis(int ms); // used by the timer pacing only
void* MainWindow();       // opaque window handle (may be null)

// Append one line to AppLog.txt (where platform/LogFile.h says).
void AppLog(const char* line);
// On-screen debug text (drawn over the frame at flip; also stdout when headless).
void DebugPrint(const char* text);
void DebugClear();

// Fatal or informative message: SDL's message box, or standard error when
// there is no display. Never blocks when headless.
void ShowMessageBox(const char* caption, const char* text, bool error);

// Save the current 640x480 render target as PNG. Returns false on failure.
bool SaveScreenshot(const char* path);

// ---- input ----
void KeyboardSnapshot(uint8_t state[256]); // by DirectInput scan code, nonzero = down
bool KeyDown(int scanCode);                // from the last snapshot
int PadCount();
int PadState(int pad);              // pad 1.. ; bits: down 1, left 2, right 4, up 8, button n 2^(n+3)
// A pad sits in slot n while plugged in; a pad pulled out leaves its slot
// empty (other pads keep their numbers) and the next one plugged in fills
// the first empty slot.
bool PadConnected(int pad);
// Back or Guide held on any pad the layout database knows (the pause).
bool PadMenuDown();
void MousePosition(int* x, int* y); // in 640x480 logical coordinates
// Replace the real keyboard for the next snapshots (headless input files).
// Passing null returns to the real keyboard.
void InjectKeyboard(const uint8_t* state);
void InjectPad(int pad, int bits); // headless: pretend a pad (1..4) reports these bits
void InjectPadCount(int count);    // headless: pretend this many pads are connected (-1: real)
void InjectPadMenu(bool down);     // tests: pretend Back is held on a pad
// Map an SDL-independent key name ("Escape", "A", "Return", "Left", ...) to a scan code, -1 if unknown.
int ScanCodeByName(const std::string& name);
// A scan code's key by the name SDL gives it ("Right Shift", "Keypad Enter"),
// "" if none; and back (any letter case), -1 for an unknown name.
std::string KeyNameOfCode(int code);
int KeyCodeOfName(const std::string& name);

// ---- images ----
// Handles are small positive integers; -1 is "no image" and draws nothing.
int ImageLoad(const char* path);
// Cut a file into cells, left to right then top to bottom. Black (0,0,0) is
// transparent for images without an alpha channel. Fills out[0..count-1].
// Returns 0 on success, -1 on failure (then out[] is all -1).
int ImageLoadGrid(const char* path, int count, int columns, int rows, int cellW, int cellH, int* out);
// Same, with an explicit colour-key flag.
int ImageLoadGridT(const char* path, int count, int columns, int rows, int cellW, int cellH, bool transparent, int* out);
int ImageDerive(int x, int y, int w, int h, int image);
void ImageDelete(int image);
bool ImageSize(int image, int* w, int* h);
struct ImageInfoRecord {
    int width = 0;
    int height = 0;
    bool alpha = false;
    bool keyed = false;
};
bool ImageInfo(int image, ImageInfoRecord* out);
int ImageCount(); // live handles (tests, leaks)

// ---- drawing ----
uint32_t ColorOf(int r, int g, int b);
void SetBlend(int mode, int param);      // 0 none, 1 alpha, 2 additive; param 0..255
void SetBrightness(int r, int g, int b); // colour modulation, clamped 0..255
void SetFilterMode(int mode);            // 0 nearest, 1 bilinear
int GetFilterMode();
void DrawSprite(int x, int y, int image, bool transparent);
void DrawSpriteRotated(double cx, double cy, double scale, double angle, int image, bool transparent, bool flipX);
// Corners in order top-left, top-right, bottom-right, bottom-left.
void DrawSpriteQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
    int image, bool transparent);
void FillRect(int x1, int y1, int x2, int y2, uint32_t color);
void DrawFilledBox(int x1, int y1, int x2, int y2, uint32_t color, bool filled);

// ---- kit fonts ----
// Face names from the game ("ＭＳ ゴシック", "ＭＳ Ｐゴシック", ...) map onto installed fonts.
int FontCreate(const char* face, int size, int thickness, int type);
void FontDelete(int font);
void DrawTextWithFont(int x, int y, const char* utf8, uint32_t color, int font);
int TextWidthWithFont(const char* utf8, int font);

// ---- paths ----
// Turn '\' into '/' (scripts and data use Windows separators).
std::string NormalizePath(const char* path);
