// Decides what a replay holds and when it is written or played (see GameReplay.h).

#include "app/GameReplay.h"

#include "app/TaskReset.h"
#include "platform/Kit.h"
#include "play/EntryState.h"
#include "play/GameState.h"
#include "play/StateHash.h"
#include "shell/FileIO.h"
#include "shell/Input.h"
#include "shell/Ranking.h"
#include "shell/SceneFlow.h"
#include "shell/ScreenFader.h"
#include "shell/Settings.h"
#include "world/Random.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#ifndef QTR_BUILD_ID
// Keeps one recorder for the game in progress and turns a stored replay back into a running game.
// While recording, each frame adds one byte of buttons per player, and at intervals a hash of the
// game state. The start of a game captures the settings, random state, fader and button counters;
// its end encodes all of that and writes a file. Playback puts the same values back before the
// first frame and then feeds the stored buttons by frame number. Within a frame, the input call
// must come before the task pass and the end call after it.
#define QTR_BUILD_ID "unknown"
#endif

namespace {

// enabled is the run's wish to record, recording says a game is being recorded now, and inFrame
// holds between the input call and the end of the frame. A game that starts in that span needs
// bits and before to recover its first frame.
struct Recorder {
    bool enabled = false;
    bool recording = false;
    bool inFrame = false;
    unsigned bits[2] = {};
    ReplayCounters before[2]; // the records' counters as this frame found them
    Replay replay;
    std::string lastWritten;
} recorder;

// A player without an input record yields the default counters.
ReplayCounters countersOf(int player)
{
    ReplayCounters c;
    if (const PlayerInput* in = playerInput(player))
        for (int b = 0; b < kButtonCount; ++b) {
            c.held[b] = in->held[b];
            c.idle[b] = in->idle[b];
        }
    return c;
}

// Both players' lists grow together, even for a player who is absent, so one frame number indexes
// either list.
void appendFrame()
{
    for (int p = 0; p < 2; ++p) recorder.replay.frames[p].push_back(static_cast<uint8_t>(recorder.bits[p]));
}

const char* tableName(int table)
{
    static const char* const names[kRankingTables] = {"normal1", "normal2", "expert1", "expert2", "extra1", "extra2"};
    // A table number outside the list still gives a usable file name part.
    return table >= 0 && table < kRankingTables ? names[table] : "game";
}

std::string localDate()
{
    // The wall clock names the file and nothing else.
    std::time_t now = std::time(nullptr);
    std::tm tm {};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

} // namespace

const char* gameBuildId()
{
    return QTR_BUILD_ID;
}

void replayRecordingEnabled(bool on)
{
    recorder.enabled = on;
    // Switching off in mid-game also ends the recording, so replayGameEnded then writes nothing.
    if (!on) recorder.recording = false;
}

void replayFrameInput(const unsigned bits[2])
{
    recorder.inFrame = true;
    // Noted even when nothing is being recorded, because a game may start later in this same
    // frame. The counters must be read before this frame's buttons are counted into them.
    for (int p = 0; p < 2; ++p) {
        recorder.bits[p] = bits[p];
        recorder.before[p] = countersOf(p);
    }
    if (recorder.recording) {
        if (recorder.replay.frameCount() >= kReplayMaxFrames) {
            AppLog("replay: the game is too long to record; recording stopped");
            // With the flag down, the later end of the game returns early, so an overlong game
            // leaves no file.
            recorder.recording = false;
            return;
        }
        appendFrame();
    }
}

void replayFrameEnd()
{
    recorder.inFrame = false;
    if (!recorder.recording) return;
    const uint32_t n = recorder.replay.frameCount();
    // The count is the 1-based number of the frame just finished. With an interval of 60, for
    // example, hashes would be stored for frames 60, 120 and so on, and verification looks them up
    // by that number.
    if (n % kReplayHashInterval == 0) recorder.replay.hashes.push_back({n, gameStateHash()});
}

void replayGameStarted(GameMode mode, int startingPlayer)
{
    if (!recorder.enabled) return;
    Replay& r = recorder.replay;
    r = Replay();
    r.buildId = gameBuildId();
    r.mode = static_cast<uint8_t>(mode == ExtraGame ? 1 : 0);
    r.expert = gameState.expert;
    r.skipDemo = gameState.skipDemo;
    r.startingPlayer = static_cast<int8_t>(startingPlayer == 1 ? 1 : 0);
    r.practice = gameState.practice;
    // The replay holds the stage index in one byte, so a value outside 0 to 255 is stored as 0.
    r.firstStage = static_cast<uint8_t>(gameState.stageIndex >= 0 && gameState.stageIndex < 256 ? gameState.stageIndex : 0);
    for (int p = 0; p < 2; ++p) {
        // Player 1 sets bit 1 and player 2 sets bit 2, so a game with both has joined equal to 3.
        if (!isStatus(gameState.players[p].status, EntryState::absent)) r.joined |= 1 << p;
        r.characters[p] = gameState.practice ? gameState.practiceCharacter[p] : gameState.players[p].character;
    }
    r.stages = gameState.stageList;
    r.randomState = randomState();
    if (screenFader) {
        r.faderState = static_cast<uint8_t>(screenFader->state);
        r.faderLevel = screenFader->level;
        r.faderStep = screenFader->step;
    }
    // Started inside a frame (from the title): that frame's buttons are the
    // game's first, counted from where the frame found the records.
    for (int p = 0; p < 2; ++p) r.counters[p] = recorder.inFrame ? recorder.before[p] : countersOf(p);
    // Without a player or a stage list there is nothing to play back, so no recording begins.
    recorder.recording = r.joined != 0 && !r.stages.empty();
    // replayFrameInput ran before recording was set and skipped this frame, so its buttons are
    // added here as frame 1.
    if (recorder.recording && recorder.inFrame) appendFrame();
}

void replayGameEnded()
{
    if (!recorder.recording) return;
    recorder.recording = false;
    Replay& r = recorder.replay;
    if (r.frameCount() == 0) return;
    // Adding as unsigned lets a very large total wrap instead of overflowing a signed int.
    r.finalScore = static_cast<int32_t>(static_cast<unsigned>(gameState.players[0].score) +
                                        static_cast<unsigned>(gameState.players[1].score));
    // Either sign of a second player counts: more than one active now, or both joined at the
    // start.
    const int players = gameState.activePlayers > 1 || r.joined == 3 ? 2 : 1;
    const int table = rankingTableFor(gameState.extraMode, gameState.expert, players);
    std::string error;
    const std::vector<uint8_t> bytes = encodeReplay(r, error);
    std::error_code ec;
    // A failure here is not reported by itself; it shows up when the file cannot be written.
    std::filesystem::create_directories(kReplayFolder, ec);
    const char* kind = r.practice ? "practice" : tableName(table);
    std::string path = replayFileName(localDate(), kind, r.finalScore);
    // Two games ending within a second keep both files.
    for (int n = 2; std::filesystem::exists(path, ec) && n < 100; ++n)
        path = replayFileName(localDate() + "-" + std::to_string(n), kind, r.finalScore);
    if (bytes.empty() || !writeFileAtomically(path, bytes.data(), bytes.size())) {
        AppLog(("replay: cannot write " + path + (error.empty() ? "" : ": " + error)).c_str());
        return;
    }
    recorder.lastWritten = path;
    r = Replay();
}

void replayGameAbandoned()
{
    recorder.recording = false;
    recorder.replay = Replay();
}

const std::string& lastReplayWritten()
{
    return recorder.lastWritten;
}

bool loadReplayFile(const std::string& path, Replay& out, std::string& error)
{
    // Each failure below uses the comma operator to set the message and return false in one
    // statement.
    const FileRead file = readRegularFile(path, kReplayMaxFileBytes, true);
    if (file.status == FileRead::TooLarge) return error = path + ": the replay file is too large", false;
    if (!file.ok()) return error = "cannot read " + path + ": " + file.reason(), false;
    if (!decodeReplay(file.bytes.data(), file.bytes.size(), out, error)) return error = path + ": " + error, false;
    if (out.buildId != gameBuildId())
        return error = path + ": recorded by build " + out.buildId + ", this is build " + gameBuildId() +
                       "; a replay plays back only in the build that made it",
               false;
    return true;
}

bool beginPlayback(const Replay& r, std::string& error)
{
    // Done first, so a damaged random state is refused before any setting or the front end is
    // touched.
    if (!setRandomState(r.randomState)) return error = "the replay's random state is damaged", false;
    // The game settings that change play, as they were (kept in memory only).
    settings.expert = r.expert;
    settings.skipDemo = r.skipDemo;
    dropFrontEnd();
    if (r.practice) {
        startPractice(r.mode == ExtraGame, r.firstStage, r.expert, r.startingPlayer, r.characters[r.startingPlayer]);
        gameState.skipDemo = r.skipDemo;
    } else {
        startGame(static_cast<GameMode>(r.mode), r.startingPlayer);
    }
    // The recorded values go in after the start call, so they replace whatever it set up. A joined
    // player who is already past absent keeps that status.
    for (int p = 0; p < 2; ++p) {
        if (r.joined & (1 << p)) {
            if (isStatus(gameState.players[p].status, EntryState::absent))
                gameState.players[p].status = statusCode(EntryState::waiting);
        } else {
            gameState.players[p].status = statusCode(EntryState::absent);
        }
        if (r.practice) gameState.practiceCharacter[p] = r.characters[p];
        else gameState.players[p].character = r.characters[p];
    }
    gameState.stageList = r.stages;
    gameState.stageIndex = r.firstStage;
    for (int p = 0; p < 2; ++p)
        if (PlayerInput* in = playerInput(p))
            for (int b = 0; b < kButtonCount; ++b) {
                in->held[b] = r.counters[p].held[b];
                in->idle[b] = r.counters[p].idle[b];
            }
    if (screenFader) {
        screenFader->state = r.faderState;
        screenFader->level = r.faderLevel;
        screenFader->step = r.faderStep;
        // The replay stores no fading flag, so it is worked out from the state.
        screenFader->fading = r.faderState == ScreenFader::FadingIn || r.faderState == ScreenFader::FadingOut;
    }
    changeScene(SceneStageStart, 0, 0);
    return true;
}

void playbackInput(const Replay& r, long frame)
{
    // Frame 1 reads index 0. A frame before the first or past the last gives both players no
    // buttons.
    const bool inRange = frame >= 1 && static_cast<uint64_t>(frame) <= r.frameCount();
    for (int p = 0; p < 2; ++p) applyButtonBits(p, inRange ? r.frames[p][frame - 1] : 0);
}
