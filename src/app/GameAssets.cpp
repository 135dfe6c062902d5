// Decides what is loaded once for the whole run (see GameAssets.h).

#include "app/GameAssets.h"

#include "play/CharacterTanks.h"
#include "shell/CommonAssets.h"
#include "shell/FrameState.h"
#include "shell/Input.h"
#include "shell/Settings.h"
#include "shell/Sound.h"
#include "world/ActorTable.h"
#include "world/EffectDescriptor.h"

// Fills what outlives a single scene, copies the volume from the settings before the sound table
// loads and the first sound plays, and at shutdown drops the input set and the character tanks.
void loadCommonAssets()
{
    loadFontsAndSheets();
    clearActorTable();
    setUpInput();
    loadEffectDescriptors();
    createCharacterTanks();

    soundVolume = settings.soundVolume;
    loadSoundTable();

    playSound(26);
    quitRequested = false;
    pendingScene = 0;
}

void freeCommonAssets()
{
    inputSet.reset();
    destroyCharacterTanks();
}
