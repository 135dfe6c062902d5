#include "shell/SceneFlow.h"

#include "frontend/LogoScreen.h"
#include "frontend/VersionScreen.h"
#include "shell/Task.h"

void changeScene(int code, int /*mode*/, int /*player*/)
{
    switch (code) {
    case SceneVersion: appendTask(new VersionScreen()); break;
    case SceneLogo: appendTask(new LogoScreen()); break;
    default: break;
    }
}
