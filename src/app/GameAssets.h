#pragma once
// Everything used by more than one scene, loaded once at start-up and freed
// at shutdown.

void loadCommonAssets();
void freeCommonAssets();
