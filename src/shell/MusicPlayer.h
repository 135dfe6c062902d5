#pragma once
// The one music stream, its caption and its fade-out.

#include "shell/Task.h"

#include <cstdint>
#include <optional>
#include <string>

class MusicPlayer : public Task {
public:
    bool update() override;
    void draw() override;
    bool close() override;

    void playMusic(bool loop, const char* path, const char* caption, const char* captionTop = nullptr);
    void fadeOut(double step);
    // A new music volume (0..100), heard at once at the current fade level.
    void setVolume(int newVolume);

    uint32_t stream = 0;
    std::optional<std::string> captionTop;
    std::optional<std::string> caption;
    int font = -1;
    int frames = 0;
    double level = 100.0;
    double fadeStep = 0.0;
    bool fading = false;
    int volume = 85;
    // Pixels the caption is raised by, for a screen whose own bar sits at
    // the caption's place (the title's hint bar).
    int captionLift = 0;
};

extern MusicPlayer* musicPlayer;
