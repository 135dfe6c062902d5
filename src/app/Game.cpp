// Decides the order of one run and of each frame (see Game.h).

#include "app/Game.h"

#include "app/GameAssets.h"
#include "app/GameReplay.h"
#include "app/OnlineGame.h"
#include "app/PauseMenu.h"
#include "app/StageReload.h"
#include "app/TaskReset.h"
#include "app/TitlePlayback.h"
#include "app/Wiring.h"
#include "platform/Audio.h"
#include "platform/Kit.h"
#include "play/GameState.h"
#include "play/PlayTask.h"
#include "play/StageResultTask.h"
#include "shell/CommonAssets.h"
#include "shell/Draw.h"
#include "shell/FileLocations.h"
#include "shell/FrameRateMeter.h"
#include "shell/FrameState.h"
#include "shell/AtomicFile.h"
#include "shell/Input.h"
#include "shell/KeyBindings.h"
#include "shell/Language.h"
#include "shell/MusicPlayer.h"
#include "shell/Ranking.h"
#include "shell/ReplayFile.h"
#include "shell/SaveNotices.h"
#include "shell/SceneFlow.h"
#include "shell/ScreenFader.h"
#include "shell/Settings.h"
#include "shell/Sound.h"
#include "shell/TaskList.h"
#include "world/Random.h"

#include <cstring>

namespace {

int lastFrame = 0;

void paceFrame()
{
    // With vertical-retrace pacing the flip has already waited; the timer
    // below still holds the game at its rate where no retrace wait exists
    // (virtual displays, drivers that ignore vsync).
    for (;;) {
        int remaining = 16 - (NowMillis() - lastFrame);
        if (remaining <= 0) break;
        // Sleep most of the wait, spin the last millisecond.
        if (remaining > 1) SleepMillis(remaining - 1);
    }
    lastFrame = NowMillis();
}

bool presentFrame(const RunOptions& options, long frame)
{
    // A replay fast-forwarding from the title shows one frame in four.
    const bool shown = !titlePlaybackHidesFrame();
    if (shown) FlipScreen();
    if (options.afterFlip) options.afterFlip(frame);
    if (options.paced && shown) paceFrame();

    bool closed = PumpMessages() != 0;
    // Escape that left a network game takes the player to the lobby only.
    return !((KeyDown(1) && !onlineEscapeHeld()) || closed || quitRequested);
}

} // namespace

int startupGame(const RunOptions& options)
{
    connectLayers();
    replayRecordingEnabled(options.record && !options.playInput);
    playbackOnly = static_cast<bool>(options.playInput);
    SetWindowTitle(kWindowTitle);
    loadSettings();
    loadLanguage();
    loadRankings();
    // Writers interrupted in an earlier run (a kill, a power cut) left
    // their temporaries; rank.dat, qtr.cfg and practice.dat clear their own.
    removeStaleTemporaries(savePath(kKeysFile));
    removeStaleTemporariesIn(savePath(kReplayFolder));

    PlatformSetHeadless(options.headless);
    PlatformSetNoRender(options.noRender);
    ChangeWindowMode(settings.windowed != 0);
    SetWaitVSync(settings.useTimer == 0);
    SetScreenMode(640, 480, settings.colorDepth, 60);
    if (PlatformInit() == -1) {
        ShowMessageBox(kWindowTitle, "DXLibの初期化に失敗しました\nアプリケーションを起動できません", true);
        return 255; // the kit could not start: exit code -1
    }
    SetMouseVisible(false);
    SetDrawTarget(0);

    initAudio();
    loadCommonAssets();
    // A stage that ends hands over to its result screen.
    setStageResultFactory(makeStageResultTask);
    installStageReload();
    resetGameState(false);
    seedRandom(options.seed);

    taskList.destroyAll();
    frameRateMeter = new FrameRateMeter(&font8);
    appendLastingTasks();
    screenFader = new ScreenFader();
    musicPlayer = new MusicPlayer();
    musicPlayer->font = uiFont15;
    musicPlayer->volume = settings.musicVolume;

    changeScene(SceneVersion, 0, 0);
    SetFilterMode(1);
    SetBlend(1, 255);
    trailMode = false;
    lastFrame = NowMillis();
    AppLog("Entering Mainloop");
    return 0;
}

bool runFrame(const RunOptions& options, long frame)
{
    clearSoundFrameFlags();
    frameRateMeter->frameStart = NowMillis();
    if (options.beforeInput) options.beforeInput(frame);
    KeyboardSnapshot(keyboardState);
    trackPads();
    onlineFrameStart();
    // A paused frame runs no task and counts no input: the game (and its
    // replay) does not see it. A playback or a network game is never paused.
    if (!options.playInput && !options.exchangeInput && !onlineGameRunning() && !titlePlaybackActive() &&
        pauseStep()) {
        drawPause();
        return presentFrame(options, frame);
    }
    SetBrightness(255, 255, 255);
    SetBlend(1, 255);
    if (!trailMode) DrawFilledBox(0, 0, 640, 480, ColorOf(0, 0, 0), true);

    if (options.playInput) {
        options.playInput(frame);
    } else if (titlePlaybackInput()) {
        // A replay from the title's list has the records this frame.
    } else {
        unsigned bits[2] = {readButtonBits(0), readButtonBits(1)};
        if (options.exchangeInput && !options.exchangeInput(frame, bits)) return false;
        onlineExchange(bits);
        replayFrameInput(bits);
        applyButtonBits(0, bits[0]);
        applyButtonBits(1, bits[1]);
    }

    taskList.runPass();
    if (pendingScene != 0) {
        changeScene(pendingScene, 0, 0);
        pendingScene = 0;
    }
    replayFrameEnd();
    titlePlaybackAfterPass();
    if (!options.playInput) stageReloadAfterPass();
    if (options.afterPass) options.afterPass(frame);
    onlineAfterPass();

    SetBrightness(255, 255, 255);
    SetBlend(1, 255);
    musicPlayer->draw();
    musicPlayer->update();
    screenFader->draw();
    screenFader->update();
    frameRateMeter->draw();
    if (options.drawOnTop) options.drawOnTop(frame);
    onlineDrawOnTop();
    frameRateMeter->update();
    drawSaveNotices();
    updateSaveNotices();
    return presentFrame(options, frame);
}

bool shutdownGame()
{
    // Saved first: closing the tasks and the character hosts runs script
    // code, and a script stuck there must not cost the player the tables.
    // A game still running when the program closes is over: it is recorded.
    replayGameEnded();
    onlineShutdown();
    // A rank.dat kept as it was has been announced since start-up; a write
    // that fails now (a full disk) is the last chance to say so.
    const bool saved = !saveRankings() || rankingFileKept;
    // Then the music stops and the window goes at once, so the player sees
    // the game end; freeing the rest (kit and audio calls are safe after
    // their end) happens after it.
    if (musicPlayer) musicPlayer->close();
    AudioFree();
    PlatformEnd();
    taskList.destroyAll();
    freeCommonAssets();
    delete musicPlayer;
    delete screenFader;
    delete frameRateMeter;
    musicPlayer = nullptr;
    screenFader = nullptr;
    frameRateMeter = nullptr;
    return saved;
}

int runGame(const RunOptions& options)
{
    if (int status = startupGame(options)) return status;
    if (options.afterStartup && !options.afterStartup()) {
        shutdownGame();
        return 2;
    }
    for (long frame = 1; options.maxFrames < 0 || frame <= options.maxFrames; ++frame)
        if (!runFrame(options, frame)) break;
    return shutdownGame() ? 0 : kUnsavedStatus;
}
