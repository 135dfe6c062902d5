#pragma once
// Decides what is loaded once for the whole run: everything used by more
// than one scene, loaded at start-up and freed at shutdown.

void loadCommonAssets();
void freeCommonAssets();
