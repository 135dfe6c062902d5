#pragma once
// Starting and ending stages for the scene flow, and starting a game
// straight at a stage script (the headless runner's --stage).

#include <string>

// Scene code 5: the tasks of the stage at GameState.stageIndex.
void startStageTasks();
// The stage-end steps of scene code 8 (before the next stage is chosen).
void settleClearedStage();
// Scene code 9's steps before the result screen.
void settleLostStage();

// A new normal game with the given players joined whose only stage is
// `script`, started at once; the front end that start-up queued is
// dropped. False with a message when no player is given.
bool startGameAtStage(const std::string& script, bool player1, bool player2, std::string& error);
