#pragma once
// The fonts and picture sheets every scene uses, loaded once at start-up.

extern int bulletImages[256];
extern const int bulletRadius[16];
extern int uiFont15;
extern int uiFont12;
extern int spellSheet;
extern int spellBannerImages[2];

// The bitmap fonts, score digits, bullet sheets, kit fonts and the
// spell-card banner sheet.
void loadFontsAndSheets();
