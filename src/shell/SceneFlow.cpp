#include "shell/SceneFlow.h"

SceneDirector* sceneDirector = nullptr;

void changeScene(int code, int mode, int player)
{
    if (sceneDirector) sceneDirector->changeScene(code, mode, player);
}
