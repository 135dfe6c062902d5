#include "shell/KeyHints.h"

#include "shell/Input.h"
#include "shell/InputSource.h"
#include "shell/KeyBindings.h"

std::string buttonLabel(int player, int button)
{
    const PlayerInput* in = playerInput(player);
    if (!in || button < 0 || button >= kButtonCount) return "?";
    if (in->pad > 0 && pressedOnPadLast(player)) {
        static const char* const directions[4] = {"Pad Right", "Pad Down", "Pad Left", "Pad Up"};
        if (button < 4) return directions[button];
        // Button n answers to bit 2^(n+3).
        for (int n = 1; n <= 27; ++n)
            if (in->padMask[button] == 1 << (n + 3)) return "Pad " + std::to_string(n);
        return "?";
    }
    return keyNameOf(in->keyCode[button]);
}

std::string buttonPairLabel(int player, int first, int second)
{
    const std::string a = buttonLabel(player, first), b = buttonLabel(player, second);
    // Pad directions share one word: "Pad Left/Right".
    if (a.rfind("Pad ", 0) == 0 && b.rfind("Pad ", 0) == 0 && first < 4 && second < 4)
        return a + "/" + b.substr(4);
    return a + "/" + b;
}

std::string pairHint(int first, int second)
{
    return buttonPairLabel(0, first, second) + " or " + buttonPairLabel(1, first, second);
}

std::string buttonHint(int button)
{
    return buttonLabel(0, button) + " or " + buttonLabel(1, button);
}
