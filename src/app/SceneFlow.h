#pragma once
// Decides what each scene code creates, closes and changes.

class SceneDirector;

// The game's scene flow, installed as the scene director at start-up.
SceneDirector& gameSceneDirector();
