#pragma once
// What the actor kinds ask of the stage they live in. The stage play task
// installs its implementation while it exists; with none installed (tests,
// front-end scenes) new effects are simply freed and deaths count nothing.

class Actor;

class StageLink {
public:
    virtual ~StageLink() = default;
    // Take ownership of a new effect actor; it joins the effects list at the
    // next flush of the spawn queue.
    virtual void queueEffect(Actor* effect) = 0;
    // An enemy was killed: the enemy count drops when `counted`, and the
    // stage is cleared once the count is at or below zero.
    virtual void enemyDown(bool counted) = 0;
};

extern StageLink* stageLink;

// Queue through the installed stage, or free the effect when there is none.
void queueStageEffect(Actor* effect);
