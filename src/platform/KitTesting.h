#pragma once
// Helpers for tests and tools that must not include SDL themselves: write
// small image files, read back the render target, count what the kit made,
// and drive a virtual gamepad.

#include <cstdint>
#include <string>

// Write a w x h picture from RGBA bytes (row-major, 4 bytes a pixel).
// format: "png", "bmp" or "jpg". With alpha false the alpha bytes are dropped
// and the file has no alpha channel (JPEG never has one).
bool WriteTestImage(const char* path, int w, int h, const uint8_t* rgba, const char* format, bool alpha);

// Colour of one pixel of the render target. False outside it or before PlatformInit.
bool ReadTargetPixel(int x, int y, uint8_t* r, uint8_t* g, uint8_t* b);

// The characters of `utf8` that kit font `font` has no glyph for (each
// once, in order; UTF-8), "" when it can draw them all. An unusable font
// lacks all.
std::string GlyphsMissingFromFont(const char* utf8, int font);

// Texts rendered by the font engine since PlatformInit (cache misses) and texts held by the cache.
int TextRenderCount();
int TextCacheSize();
// Decoded images held on the GPU side; derived images share their parent's.
int ImageTextureCount();

// The software renderer keeps turned copies of sprites drawn twice; tests
// draw with and without them. TurnedCopyCount: copies held now.
// DirectCopyCount: copies written straight into the target's pixels so far.
void SetTurnCacheEnabled(bool enabled);
int TurnedCopyCount();
long DirectCopyCount();
// Bytes the turned copies take now (their pages and pixel runs).
long TurnedCopyBytes();

// A virtual joystick the kit sees as a real one (after the next PumpMessages).
// Returns false when the joystick system is not available.
bool VirtualPadAttach(int buttons);
// hat: bits up 1, right 2, down 4, left 8; buttons: bit n-1 for button n.
void VirtualPadSet(int axisX, int axisY, int hat, uint32_t buttons);
void VirtualPadDetach();

// Resize the (hidden) window and let the kit see the events; then where the
// next frame would be presented. False before PlatformInit.
bool ResizeWindowForTest(int w, int h, int* x, int* y, int* fw, int* fh);
// Queue a key press as the window would (alt: with Left Alt held); seen at
// the next PumpMessages. keyName as SDL names keys ("F11", "Return").
void PushKeyForTest(const char* keyName, bool alt);

// Colour depth 16 on the software renderer draws into a 32-bit frame cut to
// 5-6-5 colours at present; true (before PlatformInit) draws into an RGB565
// frame instead, the slower earlier way, for the present benchmark.
void KitSetDirect16Frame(bool direct);
