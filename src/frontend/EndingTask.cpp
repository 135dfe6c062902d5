#include "frontend/EndingTask.h"

#include "bind/FunctionSets.h"
#include "frontend/StaffRoll.h"
#include "platform/Kit.h"
#include "play/TalkEvent.h"
#include "shell/Input.h"
#include "shell/Language.h"
#include "shell/MusicPlayer.h"
#include "shell/Ranking.h"
#include "shell/SceneFlow.h"
#include "shell/ScreenFader.h"
#include "shell/Settings.h"
#include "world/ScriptContext.h"

EndingTask* endingTask = nullptr;

namespace {
constexpr double kFadeStep = 1.0; // 100 frames each way
} // namespace

EndingTask::EndingTask(const char* scriptPath)
{
    gradient = ImageLoad("img/grad.gfx");
    // The extra game is unlocked before anything of the ending can fail:
    // the flag lives in rank.dat, which is written now as well as at the end
    // of the run.
    settings.extraUnlocked = 1;
    saveSettings();
    saveRankings();

    endingTask = this;
    endingLink = this;
    roll = std::make_unique<StaffRoll>();
    try {
        script.reset(createScriptHost(TalkApi));
        currentActor = nullptr;
        loadScriptFile(*script, scriptPath);
    } catch (...) {
        // Only tests get here (a fatal end normally leaves the process):
        // leave nothing pointing at the half-built ending.
        endingLink = nullptr;
        endingTask = nullptr;
        ImageDelete(gradient);
        throw;
    }

    if (musicPlayer) musicPlayer->playMusic(false, "bgm/ending.ogg", tr("♪ Brass Lanterns - QA", "♪ 真鍮のランタン - QA"));
}

EndingTask::~EndingTask()
{
    talk.reset();
    roll.reset();
    if (script) {
        // Missing or failing, the script's own farewell is not reported.
        callScriptFunction(*script, "OnVanish", nullptr, 0, false, nullptr);
        script.reset();
    }
    ImageDelete(gradient);
    if (endingLink == this) endingLink = nullptr;
    if (endingTask == this) endingTask = nullptr;
}

bool EndingTask::startPressed() const
{
    for (int p = 0; p < 2; ++p)
        if (const PlayerInput* in = playerInput(p); in && in->pressed(BtnStart)) return true;
    return false;
}

bool EndingTask::update()
{
    switch (phase) {
    case 0:
        if (screenFader) screenFader->fadeIn(kFadeStep);
        talk.reset(createTalkEvent(*script, "main", false));
        phase = 1;
        break;
    case 1:
        if (!screenFader || screenFader->state == ScreenFader::Idle) {
            phase = 2;
            frame = 0;
        }
        break;
    case 2:
        if (frame == kRollAtTheLatest || !talk) {
            if (roll) roll->start();
            phase = 3;
            if (!talk && !roll) phase = 4;
        }
        frame += 1;
        break;
    case 3:
        if (!talk && !roll) phase = 4;
        break;
    case 4:
        if (screenFader) screenFader->fadeOut(kFadeStep);
        phase = 5;
        break;
    case 5:
        if (!screenFader || screenFader->state == ScreenFader::Black) {
            changeScene(SceneResult, 0, 0);
            // The result screen shows at once and fades in by itself.
            if (screenFader) screenFader->fadeIn(500);
            return true;
        }
        break;
    default: break;
    }
    if ((phase == 2 || phase == 3) && frame > kNoSkipFrames && startPressed()) {
        phase = 4;
        if (musicPlayer) musicPlayer->fadeOut(kFadeStep);
    }
    if (talk && talk->update()) talk.reset();
    if (roll && roll->update()) roll.reset();
    return false;
}

void EndingTask::draw()
{
    if (picture) DrawSprite(0, 0, picture, false);
    if (talk) talk->draw();
    SetBlend(1, 255);
    DrawSprite(128, 0, gradient, false);
    if (roll) roll->draw();
}
