#pragma once
// What an actor is; stored in Actor::kind as a plain int.

enum ActorKind : int {
    KindInternal = 0, // engine explosions, the mouse cursor
    KindEnemy = 1,
    KindEnemyBullet = 2,
    KindEnemyLaser = 3,
    KindPlayerTank = 4,
    KindPlayerBullet = 5,
    KindPlayerLaser = 6,
    KindScriptEffect = 7,
};
