/*
 * Holds the one record of the game in progress and the functions that start, continue and score
 * it. startGame clears everything through resetGameState and then fills the stage list;
 * startPractice runs startGame first and then overrides difficulty, stage and offered character.
 * continueGame renews characters, spell cards, streak and scores but leaves the stage position
 * alone. Points from the world arrive through the link gameScoreLink hands out.
 */
#include "play/GameState.h"

#include "play/EntryState.h"
#include "shell/Settings.h"
#include "world/ScoreLink.h"

#include <cstdio>

GameState gameState;

namespace {

void resetCharacters(bool all)
{
    for (int i = 0; i < kCharacterCount; ++i) {
        // Without expert or all, characters 0 to 3 become free and 4 to 7 stay unavailable.
        gameState.characterState[i] = (gameState.expert || all || i < 4) ? CharWaiting : CharUnavailable;
        makeSpellCardAvailable(i);
    }
}

// Leaves status alone, so a continue does not throw a player out; resetGameState sets it
// separately.
void resetPlayer(PlayerRecord& p, int score)
{
    p.contribution = 0.0;
    p.score = score;
    p.character = -1;
}

class GameScoreLink final : public ScoreLink {
public:
    void creditPlayer(int slot, int points, double contribution) override
    {
        if (slot < 0 || slot > 1) return;
        PlayerRecord& player = gameState.players[slot];
        // Added as unsigned because signed overflow is undefined; a huge total wraps instead.
        player.score = static_cast<int>(static_cast<unsigned>(player.score) + static_cast<unsigned>(points));
        player.contribution += contribution;
    }
};

} // namespace

void makeSpellCardAvailable(int character)
{
    if (character >= 0 && character < kCharacterCount) gameState.spellCardReady[character] = true;
}

ScoreLink& gameScoreLink()
{
    static GameScoreLink link;
    return link;
}

void resetGameState(bool all)
{
    for (PlayerRecord& p : gameState.players) {
        resetPlayer(p, 0);
        p.status = statusCode(EntryState::absent);
    }
    gameState.expert = settings.expert != 0;
    gameState.skipDemo = settings.skipDemo != 0;
    gameState.extraMode = all ? 1 : 0;
    gameState.practice = false;
    gameState.practiceCharacter[0] = gameState.practiceCharacter[1] = -1;
    gameState.activePlayers = 0;
    gameState.stageIndex = 0;
    gameState.continuesLeft = 3;
    gameState.continuesUsed = 0;
    gameState.clearStreak = 0;
    // Must follow the expert assignment above, which resetCharacters reads to decide who is free.
    resetCharacters(all);
    for (int& v : gameState.scriptVars) v = 0;
    gameState.stageList.clear();
}

void startGame(GameMode mode, int player)
{
    gameState.stageList.clear();
    resetGameState(mode == ExtraGame);
    if (player == 0 || player == 1) gameState.players[player].status = statusCode(EntryState::waiting);
    char path[32];
    if (mode == ExtraGame) {
        for (int s = 1; s <= 2; ++s) {
            std::snprintf(path, sizeof path, "s/stx%1d.lua", s);
            gameState.stageList.emplace_back(path);
        }
        gameState.extraMode = true;
    } else if (mode == NormalGame) {
        for (int r = 1; r <= 4; ++r)
            for (int s = 1; s <= 5; ++s) {
                // Round 2, stage 3 gives s/st23.lua at index 7; stageCaptions relies on this order
                // of five stages per round.
                std::snprintf(path, sizeof path, "s/st%02d.lua", 10 * r + s);
                gameState.stageList.emplace_back(path);
            }
        gameState.extraMode = false;
    }
}

void startPractice(bool extra, int stageIndex, bool expert, int player, int character)
{
    startGame(extra ? ExtraGame : NormalGame, player);
    gameState.practice = true;
    gameState.expert = expert;
    // Run again because startGame freed characters by the expert setting, not by this game's own
    // difficulty.
    resetCharacters(extra);
    const int last = static_cast<int>(gameState.stageList.size()) - 1;
    gameState.stageIndex = stageIndex < 0 ? 0 : stageIndex > last ? last : stageIndex;
    if (character >= 0 && character < kCharacterCount && (player == 0 || player == 1)) {
        gameState.characterState[character] = CharWaiting;
        gameState.practiceCharacter[player] = character;
    }
}

void continueGame()
{
    gameState.clearStreak = 0;
    resetCharacters(gameState.extraMode != 0);
    // Scores restart at the number of continues used, not at 0: after two, each player begins with
    // 2 points.
    for (PlayerRecord& p : gameState.players) resetPlayer(p, gameState.continuesUsed);
}

void stageCaptions(const GameState& state, std::string& caption1, std::string& caption2)
{
    char buf[32];
    if (state.extraMode) {
        caption1 = "EXTRA GAME";
        std::snprintf(buf, sizeof buf, "STAGE %1d", state.stageIndex + 1);
        caption2 = buf;
        return;
    }
    // Index 7 reads ROUND 2, STAGE 3; index 9 is the fifth of its round and reads FINAL STAGE.
    std::snprintf(buf, sizeof buf, "ROUND %1d", state.stageIndex / 5 + 1);
    caption1 = buf;
    if (state.stageIndex % 5 == 4) {
        caption2 = "FINAL STAGE";
    } else {
        std::snprintf(buf, sizeof buf, "STAGE %1d", state.stageIndex % 5 + 1);
        caption2 = buf;
    }
}
