#pragma once
// Which of the stage's actor lists a new actor joins when the spawn queue
// is flushed.

enum ListCode : int {
    ListEnemyBullets = 0,
    ListEnemies = 1,
    ListPlayerBullets = 2,
    ListEffects = 3,
    ListEnemyLasers = 4,
    ListPlayerLasers = 5,
};
constexpr int kListCodeCount = 6;
