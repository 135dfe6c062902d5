/*
 * Builds the on-screen names of the keys or pad buttons that work each action, and draws them
 * beside a description. buttonLabel picks the device for one player, the pair and hint functions
 * join labels for both players, and withKeys puts them into text with placeholders. Labels are
 * made from the input records at each call, so they follow rebinding and pad changes.
 */
#include "shell/KeyHints.h"

#include "platform/Kit.h"
#include "shell/CommonAssets.h"
#include "shell/Draw.h"
#include "shell/Input.h"
#include "shell/InputSource.h"
#include "shell/KeyBindings.h"
#include "shell/Language.h"

std::string keyLabel(int player, int button)
{
    const PlayerInput* in = playerInput(player);
    if (!in || button < 0 || button >= kButtonCount) return "?";
    return keyNameOf(in->keyCode[button]);
}

std::string padLabel(int player, int button)
{
    const PlayerInput* in = playerInput(player);
    if (!in || button < 0 || button >= kButtonCount) return "?";
    static const char* const directions[4] = {"Pad Right", "Pad Down", "Pad Left", "Pad Up"};
    // Directions are named by button index, whatever their masks are.
    if (button < 4) return directions[button];
    // Button n answers to bit 2^(n+3).
    for (int n = 1; n <= 27; ++n)
        if (in->padMask[button] == 1 << (n + 3)) return "Pad " + std::to_string(n);
    return "?";
}

std::string buttonLabel(int player, int button)
{
    const PlayerInput* in = playerInput(player);
    // Having a pad is tested too, because the last-used flag stays set when the pad is pulled out.
    if (in && in->pad > 0 && pressedOnPadLast(player)) return padLabel(player, button);
    return keyLabel(player, button);
}

std::string buttonPairLabel(int player, int first, int second)
{
    // "Pad Left" and "Pad Right" become "Pad Left/Right", as substr(4) drops the second "Pad ".
    // Numbered buttons keep both words: "Pad 1/Pad 2".
    const std::string a = buttonLabel(player, first), b = buttonLabel(player, second);
    // Pad directions share one word: "Pad Left/Right".
    if (a.rfind("Pad ", 0) == 0 && b.rfind("Pad ", 0) == 0 && first < 4 && second < 4)
        return a + "/" + b.substr(4);
    return a + "/" + b;
}

std::string pairHint(int first, int second)
{
    return buttonPairLabel(0, first, second) + tr(" or ", " または ") + buttonPairLabel(1, first, second);
}

std::string buttonHint(int button)
{
    return buttonLabel(0, button) + tr(" or ", " または ") + buttonLabel(1, button);
}

namespace {

void replaceAll(std::string& s, const std::string& from, const std::string& to)
{
    // The search goes on after the inserted text, so a replacement that contains the placeholder
    // cannot loop for ever.
    for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
}

} // namespace

std::string withKeys(const char* text)
{
    std::string s = text;
    replaceAll(s, "{LR}", pairHint(BtnLeft, BtnRight));
    replaceAll(s, "{UD}", pairHint(BtnUp, BtnDown));
    replaceAll(s, "{A}", buttonHint(BtnFireA));
    replaceAll(s, "{B}", buttonHint(BtnFireB));
    replaceAll(s, "{START}", buttonHint(BtnStart));
    return s;
}

void drawKeyHint(int x, int y, const char* english, const char* japanese, const std::string& keys, int right)
{
    // The kit font sits a little higher than the bitmap one.
    const uint32_t colour = ColorOf(255, 240, 200);
    const bool japaneseText = language == Language::Japanese;
    // `right` is the x the keys must not pass. If the bitmap font would run over it, or the text
    // is Japanese, the keys use the kit font.
    const bool narrow = japaneseText || font8.width * static_cast<int>(keys.size()) > right - x - kKeyHintKeys;
    if (japaneseText) DrawTextWithFont(x, y - 2, japanese, colour, uiFont12);
    if (narrow) DrawTextWithFont(x + kKeyHintKeys, y - 2, keys.c_str(), colour, uiFont12);
    // Japanese text always sets `narrow`, so both its parts are drawn by now. English still needs
    // its description, and its keys too if they fit.
    if (japaneseText && narrow) return;
    SetBrightness(255, 240, 200);
    if (!japaneseText) drawBitmapText(x, y, font8, english);
    if (!narrow) drawBitmapText(x + kKeyHintKeys, y, font8, keys);
    // Back to full brightness, so the tint is not left set for later drawing.
    SetBrightness(255, 255, 255);
}
