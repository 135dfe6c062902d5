#pragma once
// Numbered scene requests: the fixed entry points shared by several screens.
// Screens and the stage ask for a scene by its code; what each code creates
// lives with the program's scene flow, which installs itself once at
// start-up. With nothing installed a request changes nothing.

enum SceneCode {
    SceneVersion = 1,
    SceneLogo = 2,
    SceneTitle = 3,   // mode: a TitleMode
    SceneNewGame = 4, // mode: the game (play/GameState.h GameMode)
    SceneStageStart = 5,
    SceneStageCleared = 8,
    SceneGameOver = 9,
    SceneEnding = 10,
    SceneResult = 11,
    // A practice game as practiceChoice says (shell/PracticeFile.h).
    ScenePractice = 20,
    // A practice game is over: recorded, and back to the title.
    ScenePracticeOver = 21,
    // Play back the replay the title's list loaded (after the title faded).
    ScenePlayReplay = 22,
    // A network game is over on both sides: back to the title's lobby.
    SceneNetGameOver = 23,
};

// SceneTitle's mode: where the title opens.
enum TitleMode : int { TitleAtMenu = 0, TitleAtReplayList = 1, TitleAtLobby = 2 };

class SceneDirector {
public:
    virtual ~SceneDirector() = default;
    virtual void changeScene(int code, int mode, int player) = 0;
};

extern SceneDirector* sceneDirector;

// Runs the code at once; unassigned codes change nothing.
void changeScene(int code, int mode, int player);

// The code of the latest changeScene call, made by the game or by a code
// that leads on to another (a cleared last stage to the ending or result).
extern int lastSceneRequest;
