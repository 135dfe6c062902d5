#pragma once
// The game in progress: stage list, continues, players and characters.

#include "world/CharacterWalk.h"

#include <string>
#include <vector>

class PlayerTank;

struct PlayerRecord {
    int score = 0;
    double contribution = 0.0; // weighted kills in the current stage
    int character = -1;
    int status = 0; // EntryState: 0 absent, 1 waiting, 2 choosing, 3 spell, 4 playing
};

enum CharacterState { CharUnavailable = 0,
    CharWaiting = 1,
    CharInPlay = 2,
    CharExited = 3,
    CharLost = 4,
    CharRescued = 5 };

struct GameState {
    int continuesLeft = 3;
    int continuesUsed = 0;
    int scriptVars[32] = {};
    int clearStreak = 0;
    PlayerRecord players[2];
    int characterState[kCharacterCount] = {};
    std::vector<std::string> stageList;
    int stageIndex = 0;
    int activePlayers = 0;
    bool skipDemo = false;
    bool expert = false;
    bool extraMode = false;
    // A practice game: one stage, then back to the title; no continue, no
    // ranking. practiceCharacter[p] (when 0..7) is where player p's first
    // character choice opens.
    bool practice = false;
    int practiceCharacter[2] = {-1, -1};
    PlayerTank* characters[kCharacterCount] = {};
    // One spell card per credit: a character's tank uses it up; a new game,
    // a continue or a new tank gives it back.
    bool spellCardReady[kCharacterCount] = {true, true, true, true, true, true, true, true};
};

extern GameState gameState;

void resetGameState(bool all);
// Which game startGame sets up (a replay keeps it as its mode byte).
enum GameMode : int { NormalGame = 0, ExtraGame = 1 };
// A new game of `mode` (any other value: no stages), with `player` waiting to join.
void startGame(GameMode mode, int player);
void continueGame();
// Makes character `character`'s spell card available again; nothing for
// another number.
void makeSpellCardAvailable(int character);
// A practice game of the stage at `stageIndex` of the normal (or with
// `extra` the extra) stage list, at the given difficulty, started by
// `player`; `character` (0..7) is made free and offered first.
void startPractice(bool extra, int stageIndex, bool expert, int player, int character);
// The two captions shown at the start of the current stage.
void stageCaptions(const GameState& state, std::string& caption1, std::string& caption2);

class ScoreLink;
// The world's way to the players' scores in this game state.
ScoreLink& gameScoreLink();
