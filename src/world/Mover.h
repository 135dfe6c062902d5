#pragma once
// A timed movement program: wait `delay` frames, then apply `op` once per
// frame, `repeat` + 1 times in all.

enum MoverOp : int {
    MoverSetAngle = 1,
    MoverSetSpeed = 2,
    MoverTurn = 3,
    MoverAccel = 4,
    MoverSetImage = 5,
    MoverSetPos = 6,
    MoverSetVector = 7,
    MoverAddVector = 8,
    MoverSetRadius = 9,
    MoverSetScale = 10,
    MoverAddScale = 11,
    MoverSetBlendMode = 12,
    MoverSetAlpha = 13,
    MoverAddAlpha = 14,
    MoverSetImmortalTime = 15,
    MoverSetIntangibleTime = 16,
    MoverVanish = 17,
    MoverSetLaserSource = 18,
    MoverSetWait = 19,
};

struct Mover {
    int delay = 0;
    int repeat = 0;
    int op = 0; // a MoverOp; unknown codes apply nothing but still count down
    double a = 0.0;
    double b = 0.0;
};
