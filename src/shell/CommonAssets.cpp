/*
 * Cuts picture sheets into cells and keeps their handles in global arrays, so that drawing code
 * picks an image by index. The large bullets are loaded separately and put over one column of both
 * small bullet sheets, and the banners are cut from a sheet that must be loaded first.
 */
#include "shell/CommonAssets.h"

#include "platform/Kit.h"
#include "shell/Draw.h"

int bulletImages[256];
int crewBulletImages[256];
int playerMarkImages[2] = {-1, -1};
const int bulletRadius[16] = {3, 3, 3, 4, 5, 7, 3, 3, 3, 10, 0, 0, 0, 0, 16, 0};
int uiFont15 = -1;
int uiFont12 = -1;
int spellSheet = -1;
int spellBannerImages[2] = {-1, -1};

namespace {

void loadBitmapFont(BitmapFont& font, const char* path, int cellW, int cellH)
{
    // The 256 cells are indexed by byte value when text is drawn.
    ImageLoadGrid(path, 256, 16, 16, cellW, cellH, font.glyphs);
    font.width = cellW;
    font.height = cellH;
}

} // namespace

void loadFontsAndSheets()
{
    loadBitmapFont(font16, "img\\font16.gfx", 16, 16);
    loadBitmapFont(fontHalf16, "img\\fonth16.gfx", 8, 16);
    loadBitmapFont(font8, "img\\font8.gfx", 8, 8);

    ImageLoadGrid("img\\ebullets.gfx", 256, 16, 16, 32, 32, bulletImages);
    int large[12];
    ImageLoadGrid("img\\elbullets.gfx", 12, 4, 4, 64, 64, large);
    // Replaces column 14 in the first twelve rows: k = 0 writes entry 14, k = 11 entry 190. It
    // must follow the sheet load, which fills the whole array.
    for (int k = 0; k < 12; ++k) bulletImages[14 + 16 * k] = large[k];
    ImageLoadGrid("img/pbullets.gfx", 256, 16, 16, 32, 32, crewBulletImages);
    for (int k = 0; k < 12; ++k) crewBulletImages[14 + 16 * k] = large[k];
    ImageLoadGrid("img/charas/playermark.gfx", 2, 2, 1, 48, 48, playerMarkImages);

    ImageLoadGrid("img/scorefonts.gfx", 80, 10, 8, 16, 16, scoreDigits);

    uiFont15 = FontCreate("ＭＳ ゴシック", 15, -1, 2);
    uiFont12 = FontCreate("ＭＳ ゴシック", 12, 1, 0);

    spellSheet = ImageLoad("img\\spell.gfx");
    spellBannerImages[0] = ImageDerive(0, 0, 256, 32, spellSheet);
    spellBannerImages[1] = ImageDerive(0, 32, 256, 32, spellSheet);
}
