#include "play/EntryStep.h"

#include "play/EntryState.h"
#include "play/GameState.h"
#include "play/HudStage.h"
#include "shell/Input.h"
#include "shell/Sound.h"

namespace {

constexpr int kCharacters = 8;
// A new selection state ignores the cursor for this many frames, and a
// player waits longer than this before the first selection opens.
constexpr int kSelectionSettle = 10;
constexpr int kWaitBeforeSelection = 30;

bool isFree(int character)
{
    return gameState.characterState[character] == CharWaiting;
}

int wrapCharacter(int k)
{
    return ((k % kCharacters) + kCharacters) % kCharacters;
}

// Steps of +1 or -1 from k over the pool.
int stepFree(int k, int direction)
{
    for (int n = 1; n < kCharacters; ++n) {
        const int c = wrapCharacter(k + direction * n);
        if (isFree(c)) return c;
    }
    return k;
}

bool pressed(const PlayerInput* input, Button b)
{
    return input && input->pressed(b);
}

bool partnerChoosing(const PlayerRecord& partner)
{
    return isStatus(partner.status, EntryState::choosingCharacter) ||
           isStatus(partner.status, EntryState::choosingSpell);
}

void moveCursor(PlayerRecord& self, const PlayerRecord& partner, int (*step)(int))
{
    self.character = step(self.character);
    playSound(kSoundCursor);
    // Two players never show the same character while both choose: the
    // one who arrives moves on once more in the same direction.
    if (partnerChoosing(partner) && partner.character == self.character) self.character = step(self.character);
}

void chooseCharacter(PlayerRecord& self, const PlayerRecord& partner, const PlayerInput* input, int framesInState)
{
    if (hudStage().waitingCount() == 0) {
        self.status = statusCode(EntryState::waiting);
        return;
    }
    if (framesInState <= kSelectionSettle) return;
    if (pressed(input, BtnRight)) moveCursor(self, partner, nextFreeCharacter);
    if (pressed(input, BtnLeft)) moveCursor(self, partner, previousFreeCharacter);
    if (pressed(input, BtnFireA) || pressed(input, BtnStart)) {
        self.status = statusCode(EntryState::choosingSpell);
        playSound(kSoundDecide);
        hudStage().setSelectedSpell(self.character, 0);
    }
}

void chooseSpell(int player, PlayerRecord& self, const PlayerInput* input, int framesInState)
{
    HudStage& stage = hudStage();
    if (stage.waitingCount() == 0) {
        self.status = statusCode(EntryState::waiting);
        return;
    }
    if (framesInState <= kSelectionSettle) return;
    // Cyclic over the list; an empty list keeps index 0 (FireB then has
    // nothing to run) and an index left out of range starts over.
    const int count = stage.spellCount(self.character);
    const int last = count > 0 ? count - 1 : 0;
    if (pressed(input, BtnRight)) {
        const int s = stage.selectedSpell(self.character);
        stage.setSelectedSpell(self.character, s >= 0 && s < last ? s + 1 : 0);
        playSound(kSoundCursor);
    }
    if (pressed(input, BtnLeft)) {
        const int s = stage.selectedSpell(self.character);
        stage.setSelectedSpell(self.character, s > 0 && s <= last ? s - 1 : last);
        playSound(kSoundCursor);
    }
    if (pressed(input, BtnFireA) || pressed(input, BtnStart)) {
        // Both players can end up on the last free character; the one who
        // confirms second in a frame finds its tank taken and waits again
        // instead of sharing it.
        if (self.character < 0 || self.character >= kCharacters || !isFree(self.character)) {
            self.status = statusCode(EntryState::waiting);
            return;
        }
        stage.startTank(player, self.character);
        self.status = statusCode(EntryState::playing);
        playSound(kSoundDecide);
    } else if (pressed(input, BtnFireB)) {
        self.status = statusCode(EntryState::choosingCharacter);
        playSound(kSoundBack);
    }
}

} // namespace

int firstFreeCharacter()
{
    for (int c = 0; c < kCharacters; ++c)
        if (isFree(c)) return c;
    return -1;
}

int nextFreeCharacter(int k)
{
    return stepFree(k, +1);
}

int previousFreeCharacter(int k)
{
    return stepFree(k, -1);
}

void entryStep(int player, int framesInState)
{
    if (player < 0 || player > 1) return;
    PlayerRecord& self = gameState.players[player];
    const PlayerRecord& partner = gameState.players[1 - player];
    const PlayerInput* input = playerInput(player);

    switch (static_cast<EntryState>(self.status)) {
    case EntryState::absent:
        if (gameState.continuesLeft >= 1 && (pressed(input, BtnFireA) || pressed(input, BtnStart))) {
            self.status = statusCode(EntryState::waiting);
            playSound(kSoundDecide);
        }
        break;
    case EntryState::waiting: {
        const HudStage& stage = hudStage();
        if (stage.waitingCount() < 1 || stage.over() || framesInState <= kWaitBeforeSelection) break;
        int first = firstFreeCharacter();
        // The count can be stale for a frame; with nobody free there is
        // nothing to show.
        if (first < 0) break;
        // A practice game opens the first choice on the character picked
        // for it, once.
        int& wanted = gameState.practiceCharacter[player];
        if (wanted >= 0 && wanted < kCharacters && isFree(wanted)) first = wanted;
        wanted = -1;
        self.character = first;
        self.status = statusCode(EntryState::choosingCharacter);
        // Compared whatever the partner is doing: the latecomer starts one
        // step back from the first free character.
        if (gameState.players[0].character == gameState.players[1].character)
            self.character = previousFreeCharacter(self.character);
        break;
    }
    case EntryState::choosingCharacter: chooseCharacter(self, partner, input, framesInState); break;
    case EntryState::choosingSpell: chooseSpell(player, self, input, framesInState); break;
    case EntryState::playing: break;
    default: break; // an unknown status is left alone
    }
}
