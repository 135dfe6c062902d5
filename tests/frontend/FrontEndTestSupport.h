#pragma once
// Shared set-up of the front-end screen tests: both players' input records
// on the normal keys, a fader and a music player of their own, default
// settings and rankings, and a scene director that records what the
// screens ask for instead of starting it.

#include "play/GameState.h"
#include "shell/FrameState.h"
#include "shell/Input.h"
#include "shell/Language.h"
#include "shell/MusicPlayer.h"
#include "shell/Ranking.h"
#include "shell/SceneFlow.h"
#include "shell/ScreenFader.h"
#include "shell/Settings.h"
#include "shell/Sound.h"
#include "shell/TaskList.h"

#include <cstring>
#include <gtest/gtest.h>
#include <initializer_list>
#include <utility>
#include <vector>

struct SceneRequest {
    int code, mode, player;
    bool operator==(const SceneRequest&) const = default;
};

class RecordingDirector : public SceneDirector {
public:
    void changeScene(int code, int mode, int player) override { requests.push_back({code, mode, player}); }
    std::vector<SceneRequest> requests;
};

// (player, button)
using Key = std::pair<int, int>;

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings = Settings{};
        language = Language::English;
        inputSet = createInputSet();
        assignKeys(false);
        applyPadButtons();
        std::memset(keyboardState, 0, sizeof keyboardState);
        screenFader = &fader;
        musicPlayer = &music;
        savedDirector = sceneDirector;
        sceneDirector = &director;
        quitRequested = 0;
        pendingScene = 0;
        soundVolume = 100;
        createDefaultRankings();
        resetGameState(false);
    }
    void TearDown() override
    {
        taskList.destroyAll();
        sceneDirector = savedDirector;
        screenFader = nullptr;
        musicPlayer = nullptr;
        inputSet.reset();
        quitRequested = 0;
        settings = Settings{};
        language = Language::English;
        std::memset(keyboardState, 0, sizeof keyboardState);
    }

    // The keys held in the coming frame (all others up), then the players'
    // counters updated as the frame loop does.
    void input(std::initializer_list<Key> held = {})
    {
        std::memset(keyboardState, 0, sizeof keyboardState);
        for (const Key& k : held) keyboardState[inputSet->players[k.first]->keyCode[k.second]] = 1;
        updateInput(0);
        updateInput(1);
    }
    // Every key of both players down.
    void inputEverything()
    {
        for (int p = 0; p < 2; ++p)
            for (int b = 0; b < kButtonCount; ++b) keyboardState[inputSet->players[p]->keyCode[b]] = 1;
        updateInput(0);
        updateInput(1);
    }
    // A press of one key, then its release, updating `task` in both frames.
    template <typename T>
    void tap(T& task, Key key)
    {
        input({key});
        task.update();
        input();
        task.update();
    }

    ScreenFader fader;
    MusicPlayer music;
    RecordingDirector director;
    SceneDirector* savedDirector = nullptr;
};

constexpr Key p1(int button) { return {0, button}; }
constexpr Key p2(int button) { return {1, button}; }
