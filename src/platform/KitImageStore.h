#pragma once
// Image handles and the textures behind them. Internal to src/platform/.

#include <SDL.h>

#include <memory>

// One decoded file on the GPU side. Shared by every handle cut from it, so
// it lives until the last of them is deleted.
struct TextureSet {
    SDL_Texture* texture = nullptr;     // with alpha, or black keyed out
    SDL_Texture* opaque = nullptr;      // keyed images drawn without the key; made on first use
    SDL_Surface* keyedSource = nullptr; // pixels kept to make `opaque`
    int width = 0;
    int height = 0;
    bool alpha = false;
    bool keyed = false;

    TextureSet();
    ~TextureSet();
    TextureSet(const TextureSet&) = delete;
    TextureSet& operator=(const TextureSet&) = delete;
};

struct ImageEntry {
    std::shared_ptr<TextureSet> set;
    SDL_Rect src{0, 0, 0, 0};
};

// Null for -1, deleted and unknown handles.
ImageEntry* KitImage(int handle);
// The texture to draw for a colour-keyed image whose key is off; null if it cannot be made.
SDL_Texture* KitOpaqueTexture(TextureSet& set);
// Live texture sets (tests: derived images keep their parent's alive).
int KitTextureSetCount();
