// Decides how a replay plays from the title's list (see TitlePlayback.h).

#include "app/TitlePlayback.h"

#include "app/GameReplay.h"
#include "app/TaskReset.h"
#include "platform/Kit.h"
#include "play/CharacterTanks.h"
#include "play/StateHash.h"
#include "shell/FrameState.h"
#include "shell/Input.h"
#include "shell/Ranking.h"
#include "shell/ReplayPort.h"
#include "shell/Settings.h"

#include <vector>

namespace {

// The one playback there can be. prepareTitlePlayback fills replay and path and sets prepared;
// startTitlePlayback trades prepared for active and fills the saved values, which endPlayback puts
// back before resetting the whole struct.
struct Playback {
    bool prepared = false;
    bool active = false;
    bool fast = false;
    long frame = 0;
    // Index of the next stored hash to compare, not a frame number.
    size_t hashesChecked = 0;
    unsigned lastBits = 0;
    Replay replay;
    std::string path;
    Settings savedSettings;
    std::vector<uint8_t> savedRankings;
    bool savedPlaybackOnly = false;
} playback;

constexpr unsigned kSkipButtons = (1u << BtnFireA) | (1u << BtnStart);

void endPlayback()
{
    // titlePlaybackInput counts the frame before it ends the playback, hence the minus one: a
    // 100-frame replay runs out at frame 101 and logs 100 of 100.
    AppLog(("replay: " + playback.path + " ended at frame " + std::to_string(playback.frame - 1) + " of " +
            std::to_string(playback.replay.frameCount()))
               .c_str());
    // The played game may have changed the difficulty in memory, entered a
    // name or unlocked the extra game: all of it goes.
    settings = playback.savedSettings;
    decodeRankings(playback.savedRankings);
    playbackOnly = playback.savedPlaybackOnly;
    // Last use of the saved values and the path is above; this also drops the replay and clears
    // active.
    playback = Playback();
    clearToTitle(TitleAtReplayList);
}

} // namespace

bool prepareTitlePlayback(const std::string& path, std::string& error)
{
    // Cleared first, so a failed load cannot leave an earlier replay ready to start.
    playback.prepared = false;
    Replay replay;
    if (!loadReplayFile(path, replay, error)) return false;
    if (replay.frameCount() == 0) return error = path + ": the replay holds no frames", false;
    playback.replay = std::move(replay);
    playback.path = path;
    playback.prepared = true;
    return true;
}

void startTitlePlayback()
{
    if (!playback.prepared) {
        clearToTitle(TitleAtReplayList);
        return;
    }
    playback.prepared = false;
    // Saved before beginPlayback can fail, since endPlayback restores from these on that path too.
    playback.savedSettings = settings;
    playback.savedRankings = encodeRankings();
    playback.savedPlaybackOnly = playbackOnly;
    playbackOnly = true;
    clearTasks();
    renewCharacterTanks();
    std::string error;
    if (!beginPlayback(playback.replay, error)) {
        replayListMessage = error;
        endPlayback();
        return;
    }
    AppLog(("replay: playing " + playback.path).c_str());
    playback.active = true;
    playback.frame = 0;
    // The button that chose the replay is still down: a skip needs a new press.
    playback.lastBits = ~0u;
}

bool titlePlaybackActive()
{
    return playback.active;
}

bool titlePlaybackInput()
{
    if (!playback.active) return false;
    const unsigned bits = readButtonBits(0) | readButtonBits(1);
    // Bits down now but not on the previous frame, so a held button does not end the playback.
    const unsigned pressed = bits & ~playback.lastBits;
    playback.lastBits = bits;
    playback.fast = (bits & (1u << BtnFireB)) != 0;
    ++playback.frame;
    // frame was just incremented, so recorded frames run from 1 to frameCount.
    if ((pressed & kSkipButtons) || playback.frame > static_cast<long>(playback.replay.frameCount())) {
        endPlayback();
        return false;
    }
    playbackInput(playback.replay, playback.frame);
    return true;
}

void titlePlaybackAfterPass()
{
    if (!playback.active || playback.hashesChecked >= playback.replay.hashes.size()) return;
    const ReplayHash& expected = playback.replay.hashes[playback.hashesChecked];
    // Hashes are taken in stored order, so they must be in ascending frame order; this one waits
    // until its frame comes.
    if (expected.frame != static_cast<uint32_t>(playback.frame)) return;
    ++playback.hashesChecked;
    if (gameStateHash() == expected.value) return;
    // Built before endPlayback, which resets the path and the frame used here.
    replayListMessage = playback.path + ": the game went another way than recorded at frame " +
                        std::to_string(playback.frame) + "; the playback was stopped there";
    AppLog(("replay: " + replayListMessage).c_str());
    endPlayback();
}

bool titlePlaybackHidesFrame()
{
    // While fast, only frames 4, 8, 12 and so on are shown.
    return playback.active && playback.fast && playback.frame % 4 != 0;
}
