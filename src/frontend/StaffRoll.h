#pragma once
// The staff roll of the ending: lines of bitmap text released one after
// another at the bottom of the right half of the screen, scrolling up half
// a pixel a frame. Each line starts with two style characters: the first
// chooses the font, the colour and the frames until the next line, the
// second the horizontal placement.

#include "world/Sprite.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct BitmapFont;

// A Sprite that draws one line of bitmap text instead of an image.
class RollLine : public Sprite {
public:
    RollLine(double x, double y, const BitmapFont& font, std::string text, int red, int green, int blue);

    // Finished once the line lies wholly outside the screen; else it moves.
    bool update(bool checkBounds) override;
    void draw() override;

    const BitmapFont* font;
    std::string text;
    int width;  // characters x glyph width
    int height; // glyph height
    int red, green, blue;
};

struct RollStyle {
    const BitmapFont* font;
    int red, green, blue;
    int gap; // frames until the next line is released
};
RollStyle rollStyle(char first);
// Left edge of a text `width` pixels wide.
int rollX(char second, int width);

// The game's roll text.
std::span<const char* const> staffRollText();

class StaffRoll {
public:
    explicit StaffRoll(std::span<const char* const> text = staffRollText());

    void start() { started = true; }
    // One frame; true once every line has been released and has scrolled off.
    bool update();
    void draw();

    std::vector<std::string> lines;
    bool started = false;
    int countdown = 0;
    size_t next = 0;
    std::vector<std::unique_ptr<Sprite>> sprites;

private:
    void release(const std::string& line);
};
