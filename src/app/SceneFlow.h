#pragma once
// What each scene code creates, closes and changes.

class SceneDirector;

// The game's scene flow, installed as the scene director at start-up.
SceneDirector& gameSceneDirector();

// Take away the front-end screen that start-up queued, if it is still
// there (a run started straight at a stage).
void dropFrontEnd();

// Ends whatever runs (every task goes, the lasting ones come back); call
// between task passes.
void clearTasks();
// The same (every task goes, the lasting ones come back) and
// shows the title; call between task passes. `titleMode` as scene code 3's.
void clearToTitle(int titleMode);
