#pragma once
// Bitmap fonts, score digits and the transformed image draws shared by the
// actors, the sidebar and the front end.

#include <string_view>

struct BitmapFont {
    int glyphs[256];
    int width = 0;
    int height = 0;
};

extern BitmapFont font16;
extern BitmapFont fontHalf16;
extern BitmapFont font8;
extern int scoreDigits[80];

void drawBitmapText(int x, int y, const BitmapFont& font, std::string_view text);
void drawBitmapTextCentered(std::string_view text, int centreY, const BitmapFont& font, int centreX);
void drawBitmapTextScaled(std::string_view text, int y, double scale, int x, const BitmapFont& font);
void drawBitmapTextScaledCentered(std::string_view text, int centreX, double scale, int centreY, const BitmapFont& font);
void drawNumber(int value, int rightX, int row, int y, int tighten);

// Draw `image` so that its pixel (pivotX, pivotY) lands on (x, y), scaled
// along its own axes and rotated by `angle` radians about that point.
void drawImageQuad(int image, bool transparent, double x, double y, double pivotX, double pivotY,
    double scaleX, double scaleY, double angle);
void drawImageCentered(int image, bool transparent, double x, double y, double scaleX, double scaleY, double angle);
