#pragma once
// The headless bot's hands on the screens around the play. It presses keys
// as a person would (a press, then a release): it skips the opening
// screens, starts a normal game (or the extra game, when asked) from the
// title, declines the continue, registers the name "BOT", leaves the
// ranking table, and once back at the title after its game it chooses
// quit, so a bot run is one game and ends by itself. During a stage the play bot has the buttons.

#include "play/Bot.h"
#include "shell/Input.h"

#include <string>

class NameEntry;

class ScreenBot {
public:
    explicit ScreenBot(int player, double skill = 1.0, uint32_t seed = 0)
        : player(player), playBot(player, skill, seed)
    {
    }
    // The buttons this player holds in the coming frame.
    void decide(bool held[kButtonCount]);

    static constexpr const char* kName = "BOT";
    // Choose the extra game instead of a normal one on the title.
    bool wantsExtra = false;
    // Frames before a press shows on the screen (a network game's input
    // delay): the bot waits that long before judging it, or it would press
    // again and overshoot.
    int lag = 0;
    // A network game through the title's lobby: 1 hosts, 2 joins (the
    // address in net.cfg); the host starts a normal game. 0: none.
    int lobbyRole = 0;
    // Escape after this many frames of a network game (0: never).
    long leaveOnlineAfter = 0;
    // Press Escape in the coming frame.
    bool escapeNow = false;

private:
    void title(bool held[kButtonCount], bool press);
    void lobby(bool held[kButtonCount], bool press);
    void result(bool held[kButtonCount], bool press);
    void typeName(const NameEntry& entry, bool held[kButtonCount], bool press);

    int player;
    long frames = 0;
    bool playedAGame = false;
    long onlineFrames = 0;
    Bot playBot;
};
