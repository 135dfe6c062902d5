#pragma once
// A line of text drawn with a kit font, with an optional one-pixel shadow.

#include "world/Sprite.h"

#include <cstdint>
#include <optional>
#include <string>

class TextSprite : public Sprite {
public:
    TextSprite(double x, double y, int font, const char* text);

    void draw() override;
    // Moves like a sprite but never leaves the field by itself.
    bool update(bool checkBounds) override;

    void setText(const char* text);

    int font = -1;
    std::optional<std::string> text;
    uint32_t color = 0;
    bool shadow = true;
};
