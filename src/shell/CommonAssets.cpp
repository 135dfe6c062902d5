#include "shell/CommonAssets.h"

#include "platform/Kit.h"
#include "play/GameState.h"
#include "shell/Draw.h"
#include "shell/FrameState.h"
#include "shell/Input.h"
#include "shell/Settings.h"
#include "shell/Sound.h"
#include "world/ActorTable.h"
#include "world/EffectDescriptor.h"
#include "world/PlayerTank.h"
#include "world/WalkPattern.h"

int bulletImages[256];
const int bulletRadius[16] = {3, 3, 3, 4, 5, 7, 3, 3, 3, 10, 0, 0, 0, 0, 16, 0};
int uiFont15 = -1;
int uiFont12 = -1;
int spellSheet = -1;
int spellBannerImages[2] = {-1, -1};
WalkPattern characterWalk[kCharacterCount];

namespace {

void loadBitmapFont(BitmapFont& font, const char* path, int cellW, int cellH)
{
    ImageLoadGrid(path, 256, 16, 16, cellW, cellH, font.glyphs);
    font.width = cellW;
    font.height = cellH;
}

struct EffectEntry {
    const char* file;
    bool reversed;
    int framesPerCell;
    int duration;
    int phaseCount;
    Mover phases[4];
};

// The four common effects. Each loads its own copy of the cells.
const EffectEntry kEffectEntries[kEffectDescriptorCount] = {
    {"img\\efx1.gfx", false, 4, 32, 3,
        {{16, 16, MoverAddAlpha, -8.0, 0}, {0, 1, MoverSetScale, 0.1, 0.1}, {0, 32, MoverAddScale, 0.08, 0.08}}},
    {"img\\efx2.gfx", false, 5, 40, 3,
        {{0, 1, MoverSetScale, 0.1, 0.1}, {0, 40, MoverAddScale, 0.1, 0.1}, {20, 20, MoverAddAlpha, -12.8, 0}}},
    {"img\\efx2.gfx", false, 1, 8, 2, {{0, 1, MoverSetScale, 0.25, 0.25}, {0, 8, MoverAddAlpha, -12.8, 0}}},
    {"img\\efx2.gfx", true, 4, 32, 4,
        {{0, 1, MoverSetScale, 4.0, 4.0}, {0, 32, MoverAddScale, -0.1, -0.1}, {0, 1, MoverSetAlpha, 0, 0},
            {0, 10, MoverAddAlpha, 25.5, 0}}},
};

void loadEffectDescriptors()
{
    for (int i = 0; i < kEffectDescriptorCount; ++i) {
        const EffectEntry& entry = kEffectEntries[i];
        EffectDescriptor& d = effectDescriptors[i];
        int cells[8];
        ImageLoadGrid(entry.file, 8, 4, 2, 64, 64, cells);
        for (int c = 0; c < 8; ++c) d.cells[c] = cells[entry.reversed ? 7 - c : c];
        d.cellCount = 8;
        d.framesPerCell = entry.framesPerCell;
        d.duration = entry.duration;
        d.phaseCount = entry.phaseCount;
        for (int p = 0; p < 4; ++p) d.phases[p] = entry.phases[p];
    }
}

struct CharacterEntry {
    const char* walkSheet;
    const char* script;
    double speed;
    double hitRadius;
};

// The eight playable characters, in character-number order.
const CharacterEntry kCharacterEntries[kCharacterCount] = {
    {"img/charas/hazel.gfx", "s\\hazel.lua", 0.64, 1.5},
    {"img/charas/juniper.gfx", "s\\juniper.lua", 1.0, 2.5},
    {"img/charas/rowan.gfx", "s\\rowan.lua", 0.65, 2.0},
    {"img/charas/tansy.gfx", "s\\tansy.lua", 0.875, 2.0},
    {"img/charas/bryony.gfx", "s\\bryony.lua", 0.94, 2.0},
    {"img/charas/yarrow.gfx", "s\\yarrow.lua", 0.875, 2.0},
    {"img/charas/linden.gfx", "s\\linden.lua", 0.775, 2.0},
    {"img/charas/myrtle.gfx", "s\\myrtle.lua", 0.615, 2.0},
};

// Made before any other actor, so the tanks hold ids 0 to 7.
void createCharacterTanks()
{
    for (int i = 0; i < kCharacterCount; ++i) {
        const CharacterEntry& entry = kCharacterEntries[i];
        loadWalkPattern(entry.walkSheet, characterWalk[i], 8, 32, 32);
        auto* tank = new PlayerTank(&characterWalk[i], entry.script, i, 320, 420, entry.speed);
        // The hit circle is far smaller than the 32-pixel cell.
        tank->shape.centerDx = 0;
        tank->shape.centerDy = 0;
        tank->shape.radius = entry.hitRadius;
        tank->characterIndex = i;
        gameState.characters[i] = tank;
    }
}

} // namespace

void loadCommonAssets()
{
    loadBitmapFont(font16, "img\\font16.gfx", 16, 16);
    loadBitmapFont(fontHalf16, "img\\fonth16.gfx", 8, 16);
    loadBitmapFont(font8, "img\\font8.gfx", 8, 8);

    ImageLoadGrid("img\\ebullets.gfx", 256, 16, 16, 32, 32, bulletImages);
    int large[12];
    ImageLoadGrid("img\\elbullets.gfx", 12, 4, 4, 64, 64, large);
    for (int k = 0; k < 12; ++k) bulletImages[14 + 16 * k] = large[k];

    ImageLoadGrid("img/scorefonts.gfx", 80, 10, 8, 16, 16, scoreDigits);

    uiFont15 = FontCreate("ＭＳ ゴシック", 15, -1, 2);
    uiFont12 = FontCreate("ＭＳ ゴシック", 12, 1, 0);

    spellSheet = ImageLoad("img\\spell.gfx");
    spellBannerImages[0] = ImageDerive(0, 0, 256, 32, spellSheet);
    spellBannerImages[1] = ImageDerive(0, 32, 256, 32, spellSheet);

    clearActorTable();

    inputSet = createInputSet();
    assignKeys(settings.altKeyLayout != 0);
    applyPadButtons();

    loadEffectDescriptors();

    setSpellResetHook(makeSpellCardAvailable);
    createCharacterTanks();

    soundVolume = settings.soundVolume;
    loadSoundTable();

    playSound(26);
    quitRequested = 0;
    pendingScene = 0;
}

void freeCommonAssets()
{
    inputSet.reset();
    // Each tank raises its player_OnDispose and closes its host.
    for (PlayerTank*& tank : gameState.characters) {
        delete tank;
        tank = nullptr;
    }
}
