/*
 * Passes scene requests to the installed director and remembers the latest code.
 */
#include "shell/SceneFlow.h"

SceneDirector* sceneDirector = nullptr;

int lastSceneRequest = 0;

void changeScene(int code, int mode, int player)
{
    lastSceneRequest = code;
    if (sceneDirector) sceneDirector->changeScene(code, mode, player);
}
