#pragma once
// Keyboard codes: the game indexes its key state by DirectInput scan code.

// DirectInput scan code for an SDL scancode number (a USB HID usage), or 0
// when the key has no code.
int DirectInputCodeOfSdl(int sdlScancode);
