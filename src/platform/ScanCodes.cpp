/*
 * Translates between SDL scancodes, DirectInput codes and key names, all from the one table of
 * rows. The way from SDL to DirectInput goes through an array built from the rows on first use,
 * while the other lookups walk the rows in order. Two sets of names are in play: the table's own
 * friendly names, read by ScanCodeByName, and SDL's names, which KeyNameOfCode gives out and
 * KeyCodeOfName reads back. A failed lookup gives 0 from DirectInputCodeOfSdl, an empty string
 * from KeyNameOfCode and -1 from the two name lookups.
 */
#include "platform/ScanCodes.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/Kit.h"

namespace {

// One key in all its forms. A code must fit in a byte and not be 0, since the lookup array stores
// bytes and uses 0 for a key without a code.
struct KeyRow {
    SDL_Scancode sdl;
    int code;             // DirectInput scan code
    // Unused places are null, so a reader must test each pointer; the longest list, for the left
    // Ctrl key, fills three of the four.
    const char* names[4]; // friendly names, the first is the main one
};

// The standard DirectInput (DIK_*) numbering.
constexpr KeyRow kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, {"Escape", "Esc"}},
    {SDL_SCANCODE_1, 0x02, {"1"}},
    {SDL_SCANCODE_2, 0x03, {"2"}},
    {SDL_SCANCODE_3, 0x04, {"3"}},
    {SDL_SCANCODE_4, 0x05, {"4"}},
    {SDL_SCANCODE_5, 0x06, {"5"}},
    {SDL_SCANCODE_6, 0x07, {"6"}},
    {SDL_SCANCODE_7, 0x08, {"7"}},
    {SDL_SCANCODE_8, 0x09, {"8"}},
    {SDL_SCANCODE_9, 0x0A, {"9"}},
    {SDL_SCANCODE_0, 0x0B, {"0"}},
    {SDL_SCANCODE_MINUS, 0x0C, {"Minus", "-"}},
    {SDL_SCANCODE_EQUALS, 0x0D, {"Equals", "="}},
    {SDL_SCANCODE_BACKSPACE, 0x0E, {"Backspace", "Back"}},
    {SDL_SCANCODE_TAB, 0x0F, {"Tab"}},
    {SDL_SCANCODE_Q, 0x10, {"Q"}},
    {SDL_SCANCODE_W, 0x11, {"W"}},
    {SDL_SCANCODE_E, 0x12, {"E"}},
    {SDL_SCANCODE_R, 0x13, {"R"}},
    {SDL_SCANCODE_T, 0x14, {"T"}},
    {SDL_SCANCODE_Y, 0x15, {"Y"}},
    {SDL_SCANCODE_U, 0x16, {"U"}},
    {SDL_SCANCODE_I, 0x17, {"I"}},
    {SDL_SCANCODE_O, 0x18, {"O"}},
    {SDL_SCANCODE_P, 0x19, {"P"}},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, {"LBracket", "["}},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, {"RBracket", "]"}},
    {SDL_SCANCODE_RETURN, 0x1C, {"Return", "Enter"}},
    {SDL_SCANCODE_LCTRL, 0x1D, {"LCtrl", "LControl", "Ctrl"}},
    {SDL_SCANCODE_A, 0x1E, {"A"}},
    {SDL_SCANCODE_S, 0x1F, {"S"}},
    {SDL_SCANCODE_D, 0x20, {"D"}},
    {SDL_SCANCODE_F, 0x21, {"F"}},
    {SDL_SCANCODE_G, 0x22, {"G"}},
    {SDL_SCANCODE_H, 0x23, {"H"}},
    {SDL_SCANCODE_J, 0x24, {"J"}},
    {SDL_SCANCODE_K, 0x25, {"K"}},
    {SDL_SCANCODE_L, 0x26, {"L"}},
    {SDL_SCANCODE_SEMICOLON, 0x27, {"Semicolon", ";"}},
    {SDL_SCANCODE_APOSTROPHE, 0x28, {"Apostrophe", "'"}},
    {SDL_SCANCODE_GRAVE, 0x29, {"Grave", "`"}},
    {SDL_SCANCODE_LSHIFT, 0x2A, {"LShift", "Shift"}},
    {SDL_SCANCODE_BACKSLASH, 0x2B, {"Backslash", "\\"}},
    {SDL_SCANCODE_Z, 0x2C, {"Z"}},
    {SDL_SCANCODE_X, 0x2D, {"X"}},
    {SDL_SCANCODE_C, 0x2E, {"C"}},
    {SDL_SCANCODE_V, 0x2F, {"V"}},
    {SDL_SCANCODE_B, 0x30, {"B"}},
    {SDL_SCANCODE_N, 0x31, {"N"}},
    {SDL_SCANCODE_M, 0x32, {"M"}},
    {SDL_SCANCODE_COMMA, 0x33, {"Comma", ","}},
    {SDL_SCANCODE_PERIOD, 0x34, {"Period", "."}},
    {SDL_SCANCODE_SLASH, 0x35, {"Slash", "/"}},
    {SDL_SCANCODE_RSHIFT, 0x36, {"RShift"}},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, {"KP_Multiply"}},
    {SDL_SCANCODE_LALT, 0x38, {"LAlt", "Alt"}},
    {SDL_SCANCODE_SPACE, 0x39, {"Space"}},
    {SDL_SCANCODE_CAPSLOCK, 0x3A, {"CapsLock"}},
    {SDL_SCANCODE_F1, 0x3B, {"F1"}},
    {SDL_SCANCODE_F2, 0x3C, {"F2"}},
    {SDL_SCANCODE_F3, 0x3D, {"F3"}},
    {SDL_SCANCODE_F4, 0x3E, {"F4"}},
    {SDL_SCANCODE_F5, 0x3F, {"F5"}},
    {SDL_SCANCODE_F6, 0x40, {"F6"}},
    {SDL_SCANCODE_F7, 0x41, {"F7"}},
    {SDL_SCANCODE_F8, 0x42, {"F8"}},
    {SDL_SCANCODE_F9, 0x43, {"F9"}},
    {SDL_SCANCODE_F10, 0x44, {"F10"}},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, {"NumLock"}},
    {SDL_SCANCODE_SCROLLLOCK, 0x46, {"ScrollLock"}},
    {SDL_SCANCODE_KP_7, 0x47, {"KP_7"}},
    {SDL_SCANCODE_KP_8, 0x48, {"KP_8"}},
    {SDL_SCANCODE_KP_9, 0x49, {"KP_9"}},
    {SDL_SCANCODE_KP_MINUS, 0x4A, {"KP_Minus"}},
    {SDL_SCANCODE_KP_4, 0x4B, {"KP_4"}},
    {SDL_SCANCODE_KP_5, 0x4C, {"KP_5"}},
    {SDL_SCANCODE_KP_6, 0x4D, {"KP_6"}},
    {SDL_SCANCODE_KP_PLUS, 0x4E, {"KP_Plus"}},
    {SDL_SCANCODE_KP_1, 0x4F, {"KP_1"}},
    {SDL_SCANCODE_KP_2, 0x50, {"KP_2"}},
    {SDL_SCANCODE_KP_3, 0x51, {"KP_3"}},
    {SDL_SCANCODE_KP_0, 0x52, {"KP_0"}},
    {SDL_SCANCODE_KP_PERIOD, 0x53, {"KP_Period"}},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56, {"OEM_102"}},
    {SDL_SCANCODE_F11, 0x57, {"F11"}},
    {SDL_SCANCODE_F12, 0x58, {"F12"}},
    {SDL_SCANCODE_F13, 0x64, {"F13"}},
    {SDL_SCANCODE_F14, 0x65, {"F14"}},
    {SDL_SCANCODE_F15, 0x66, {"F15"}},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70, {"Kana"}},
    {SDL_SCANCODE_INTERNATIONAL1, 0x73, {"ABNT_C1", "Ro"}},
    {SDL_SCANCODE_INTERNATIONAL4, 0x79, {"Convert", "Henkan"}},
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B, {"NoConvert", "Muhenkan"}},
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D, {"Yen"}},
    {SDL_SCANCODE_KP_EQUALS, 0x8D, {"KP_Equals"}},
    {SDL_SCANCODE_AUDIOPREV, 0x90, {"PrevTrack"}},
    {SDL_SCANCODE_AUDIONEXT, 0x99, {"NextTrack"}},
    {SDL_SCANCODE_KP_ENTER, 0x9C, {"KP_Enter"}},
    {SDL_SCANCODE_RCTRL, 0x9D, {"RCtrl", "RControl"}},
    {SDL_SCANCODE_MUTE, 0xA0, {"Mute"}},
    {SDL_SCANCODE_CALCULATOR, 0xA1, {"Calculator"}},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2, {"PlayPause"}},
    {SDL_SCANCODE_AUDIOSTOP, 0xA4, {"MediaStop"}},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE, {"VolumeDown"}},
    {SDL_SCANCODE_VOLUMEUP, 0xB0, {"VolumeUp"}},
    {SDL_SCANCODE_AC_HOME, 0xB2, {"WebHome"}},
    {SDL_SCANCODE_KP_COMMA, 0xB3, {"KP_Comma"}},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5, {"KP_Divide"}},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7, {"PrintScreen", "SysRq"}},
    {SDL_SCANCODE_RALT, 0xB8, {"RAlt"}},
    {SDL_SCANCODE_PAUSE, 0xC5, {"Pause"}},
    {SDL_SCANCODE_HOME, 0xC7, {"Home"}},
    {SDL_SCANCODE_UP, 0xC8, {"Up"}},
    {SDL_SCANCODE_PAGEUP, 0xC9, {"PageUp", "Prior"}},
    {SDL_SCANCODE_LEFT, 0xCB, {"Left"}},
    {SDL_SCANCODE_RIGHT, 0xCD, {"Right"}},
    {SDL_SCANCODE_END, 0xCF, {"End"}},
    {SDL_SCANCODE_DOWN, 0xD0, {"Down"}},
    {SDL_SCANCODE_PAGEDOWN, 0xD1, {"PageDown", "Next"}},
    {SDL_SCANCODE_INSERT, 0xD2, {"Insert"}},
    {SDL_SCANCODE_DELETE, 0xD3, {"Delete"}},
    {SDL_SCANCODE_LGUI, 0xDB, {"LWin"}},
    {SDL_SCANCODE_RGUI, 0xDC, {"RWin"}},
    {SDL_SCANCODE_APPLICATION, 0xDD, {"Apps"}},
    {SDL_SCANCODE_POWER, 0xDE, {"Power"}},
    {SDL_SCANCODE_SLEEP, 0xDF, {"Sleep"}},
    {SDL_SCANCODE_AC_SEARCH, 0xE5, {"WebSearch"}},
    {SDL_SCANCODE_AC_BOOKMARKS, 0xE6, {"WebFavorites"}},
    {SDL_SCANCODE_AC_REFRESH, 0xE7, {"WebRefresh"}},
    {SDL_SCANCODE_AC_STOP, 0xE8, {"WebStop"}},
    {SDL_SCANCODE_AC_FORWARD, 0xE9, {"WebForward"}},
    {SDL_SCANCODE_AC_BACK, 0xEA, {"WebBack"}},
    {SDL_SCANCODE_COMPUTER, 0xEB, {"MyComputer"}},
    {SDL_SCANCODE_MAIL, 0xEC, {"Mail"}},
    {SDL_SCANCODE_MEDIASELECT, 0xED, {"MediaSelect"}},
};

// Turns the rows into an array indexed by SDL scancode, so that a lookup needs no search. The
// empty braces zero it first, which is what marks the keys that have no row.
std::array<unsigned char, SDL_NUM_SCANCODES> buildSdlTable()
{
    std::array<unsigned char, SDL_NUM_SCANCODES> table{};
    // If two rows shared a scancode the later one would win here, while the searches by name or
    // code stop at the earlier one.
    for (const KeyRow& row : kKeys) table[static_cast<size_t>(row.sdl)] = static_cast<unsigned char>(row.code);
    return table;
}

// Compares whole names without regard to case, so "esc" equals "Esc" but is not taken for the
// start of "Escape".
bool sameName(const std::string& a, const char* b)
{
    size_t i = 0;
    // Stops at the end of the shorter name; the casts keep tolower away from negative values,
    // which it does not accept.
    for (; i < a.size() && b[i]; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    // Both names must end together: for "Esc" against "Escape" the loop stops at 3 with an "a"
    // still to come, so they differ.
    return i == a.size() && b[i] == '\0';
}

} // namespace

// Takes a plain int and checks its range, so a number from outside SDL's list gives 0 instead of
// reading past the array.
int DirectInputCodeOfSdl(int sdlScancode)
{
    // Built on the first call only and never changed afterwards.
    static const auto table = buildSdlTable();
    if (sdlScancode < 0 || sdlScancode >= static_cast<int>(table.size())) return 0;
    return table[static_cast<size_t>(sdlScancode)];
}

// Tries every friendly name of every row, so "Enter" and "return" both give 0x1C. An empty name
// matches no row and gives -1.
int ScanCodeByName(const std::string& name)
{
    for (const KeyRow& row : kKeys)
        for (const char* n : row.names)
            if (n && sameName(name, n)) return row.code;
    return -1;
}

// Gives SDL's name for the key and not the table's first one, so the result is meant for
// KeyCodeOfName; ScanCodeByName may not know it.
std::string KeyNameOfCode(int code)
{
    // Zero means no code and negative values mean a failed lookup, so neither can name a key.
    if (code <= 0) return {};
    for (const KeyRow& row : kKeys)
        if (row.code == code) {
            const char* name = SDL_GetScancodeName(row.sdl);
            return name ? name : "";
        }
    return {};
}

// The way back from KeyNameOfCode: SDL turns its own name into a scancode, and the array turns
// that into a code. "Up" becomes SDL_SCANCODE_UP and then 0xC8.
int KeyCodeOfName(const std::string& name)
{
    if (name.empty()) return -1;
    const SDL_Scancode sc = SDL_GetScancodeFromName(name.c_str());
    // SDL may know a key that has no row here; that gives 0 as well, so both failures leave as -1
    // below.
    const int code = sc == SDL_SCANCODE_UNKNOWN ? 0 : DirectInputCodeOfSdl(sc);
    return code > 0 ? code : -1;
}
