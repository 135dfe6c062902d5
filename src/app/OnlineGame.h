#pragma once
// A network game started from the lobby, run by the frame loop of the
// game (and of the headless runner) between the lobby's hand-over and the
// game's end. Its frame 1 is the first frame after the hand-over (the
// title's fade-out runs in step already). Both sides end a game in step;
// Escape, a closed window or a lost partner end it on one side, and the
// other side is told "partner left". Either way the title opens again at
// the lobby, the replay saved.

// A network game runs (no pause then).
bool onlineGameRunning();
// Before the frame's buttons are counted: takes a handed-over game, and
// Escape leaves a running one.
void onlineFrameStart();
// This machine's buttons of both players in, the frame's buttons of both
// sides out. A game that ended here leaves zero buttons and the title
// opens at the lobby.
void onlineExchange(unsigned bits[2]);
void onlineAfterPass();
void onlineDrawOnTop();
// The game is over on both sides (its result shown, or the practice
// stage played): the caller opens the lobby, between two frames.
void onlineGameOver();
// Escape that left a game and is still held: it does not quit.
bool onlineEscapeHeld();
// Ends a running game now (the program closes).
void onlineShutdown();
