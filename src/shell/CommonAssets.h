#pragma once
// Everything used by more than one scene, loaded once at start-up.

extern int bulletImages[256];
extern const int bulletRadius[16];
extern int uiFont15;
extern int uiFont12;
extern int spellSheet;
extern int spellBannerImages[2];

struct WalkPattern;
constexpr int kCharacterCount = 8;
// The walk cells of the eight characters; their tanks and captives use them.
extern WalkPattern characterWalk[kCharacterCount];

void loadCommonAssets();
void freeCommonAssets();
