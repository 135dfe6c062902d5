#pragma once
// The fonts and picture sheets every scene uses, loaded once at start-up.

extern int bulletImages[256];
// The same cells in the crew's own colours: the crew's shots and lasers.
extern int crewBulletImages[256];
// The ring under each player's own tank (players 1 and 2).
extern int playerMarkImages[2];
extern const int bulletRadius[16];
extern int uiFont15;
extern int uiFont12;
extern int spellSheet;
extern int spellBannerImages[2];

// The bitmap fonts, score digits, bullet sheets, kit fonts and the
// spell-card banner sheet.
void loadFontsAndSheets();
