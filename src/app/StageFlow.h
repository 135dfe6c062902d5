#pragma once
// Decides how stages start and end for the scene flow, and starting a game
// straight at a stage script (the headless runner's --stage).

#include <string>

// Scene code 12: the practice game practiceChoice describes, started by
// `player`, recorded like any game.
void startPracticeGame(int player);
// The pause's "Retry stage": the practice game starts over, its replay too.
void retryPracticeStage();

// Scene code 5: the tasks of the game's current stage (GameState.stageIndex
// in its stage list); nothing past the list's end.
void startCurrentStage();
// The tasks of the stage whose script is `script`, in the game gameState
// describes.
void startStageTasks(const std::string& script);
// The stage-end steps of scene code 8 (before the next stage is chosen).
void settleClearedStage();
// Scene code 9's steps before the result screen.
void settleLostStage();

// A new game with the given players joined whose only stage is `script`,
// started at once; the front end that start-up queued is dropped. A normal
// game, or with `extra` an extra game (all eight crew free, the extra
// game's captions and ranking). False with a message when no player is
// given.
bool startGameAtStage(const std::string& script, bool player1, bool player2, std::string& error,
    bool extra = false);
