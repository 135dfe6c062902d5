#pragma once
// What each scene code creates, closes and changes.

class SceneDirector;

// The game's scene flow, installed as the scene director at start-up.
SceneDirector& gameSceneDirector();

// Take away the front-end screen that start-up queued, if it is still
// there (a run started straight at a stage).
void dropFrontEnd();
