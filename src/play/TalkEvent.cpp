#include "play/TalkEvent.h"

#include "platform/Kit.h"
#include "play/GameState.h"
#include "play/PlayTask.h"
#include "script/ScriptThread.h"
#include "shell/CommonAssets.h"
#include "shell/Input.h"
#include "world/Sprite.h"
#include "world/TextSprite.h"

#include <algorithm>

TalkEvent* currentTalk = nullptr;

namespace {

struct Point {
    double x;
    double y;
};
// Portrait centres: the left one (slot 0) half off the field's left edge
// when lowered, the right one half off its right edge.
constexpr Point kLowered[TalkEvent::kSlots] = {{0, 370}, {384, 370}};
constexpr Point kRaised[TalkEvent::kSlots] = {{112, 346}, {272, 346}};
constexpr double kGlide = 16.0; // a sixteenth of the remaining way per frame

constexpr int kTextFadeStep = 16;
// The second line starts to fade in this many frames after a resume.
constexpr int kSecondLineDelay = 11;
constexpr int kCaptionFadeFrames = 65;
constexpr int kRaisedAlpha = 255;
constexpr int kLoweredAlpha = 96;
// The caption's left edge, moved left for a name that would leave the field.
constexpr double kCaptionX = 224;
constexpr double kFieldRight = 384;
constexpr double kCaptionMargin = 4;
// The text box's lines start at x 48; the box ends at 352.
constexpr int kTextLeft = 48;
constexpr int kTextBoxRight = 352;

bool validSlot(int slot)
{
    return slot >= 0 && slot < TalkEvent::kSlots;
}

std::unique_ptr<TextSprite> textLine(double x, double y, int font)
{
    return std::make_unique<TextSprite>(x, y, font, nullptr);
}

} // namespace

TalkEvent::TalkEvent(ScriptHost& host, const char* functionName, bool canSkip)
    : skippable(canSkip), name(functionName ? functionName : "")
{
    thread = createScriptThread(host);
    if (playTask) playTask->paused = true;
    captionFont = FontCreate("ＭＳ Ｐゴシック", 14, -1, 2);
    textLine1 = textLine(kTextLeft, 382, uiFont15);
    textLine2 = textLine(kTextLeft, 402, uiFont15);
    captionLine1 = textLine(kCaptionX, 320, captionFont);
    captionLine2 = textLine(kCaptionX, 340, captionFont);
    for (auto* caption : {captionLine1.get(), captionLine2.get()}) caption->color = ColorOf(192, 255, 255);
    for (int k = 0; k < kSlots; ++k) portraits[k] = std::make_unique<Sprite>(kLowered[k].x, kLowered[k].y, 0);
}

TalkEvent::~TalkEvent()
{
    destroyScriptThread(thread);
    FontDelete(captionFont);
    releaseStage();
    if (currentTalk == this) currentTalk = nullptr;
}

TalkEvent* createTalkEvent(ScriptHost& host, const char* name, bool skippable)
{
    currentTalk = new TalkEvent(host, name, skippable);
    return currentTalk;
}

void TalkEvent::releaseStage()
{
    if (playTask) playTask->paused = false;
}

void TalkEvent::say(const char* line1, const char* line2, uint32_t colour1, uint32_t colour2)
{
    textLine1->setText(line1);
    textLine2->setText(line2);
    // A line too long for the box (with its shadow, one pixel right) is
    // set in the smaller font, never cut.
    for (TextSprite* line : {textLine1.get(), textLine2.get()}) {
        const char* text = line->text ? line->text->c_str() : "";
        line->font = TextWidthWithFont(text, uiFont15) + 1 > kTextBoxRight - kTextLeft ? uiFont12 : uiFont15;
    }
    textLine1->color = colour1;
    textLine2->color = colour2;
    textLine1->alpha = 0;
    textLine2->alpha = 0;
}

void TalkEvent::showCaption(const char* line1, const char* line2)
{
    captionLine1->setText(line1);
    captionLine2->setText(line2);
    // A long name moves left rather than running off the field's edge.
    const int wide = std::max(TextWidthWithFont(line1 ? line1 : "", captionFont),
        TextWidthWithFont(line2 ? line2 : "", captionFont));
    const double x = std::clamp(kFieldRight - kCaptionMargin - wide, kCaptionMargin, kCaptionX);
    captionLine1->x = captionLine2->x = x;
    captionTimer = kCaptionFrames;
}

void TalkEvent::setActor(int slot, int image)
{
    if (validSlot(slot)) portraits[slot]->image = image;
}

void TalkEvent::bringUp(int slot)
{
    if (!validSlot(slot)) return;
    raised[slot] = 1;
    portraits[slot]->alpha = kRaisedAlpha;
}

void TalkEvent::bringDown(int slot)
{
    if (!validSlot(slot)) return;
    raised[slot] = 0;
    portraits[slot]->alpha = kLoweredAlpha;
}

void TalkEvent::glidePortraits()
{
    for (int k = 0; k < kSlots; ++k) {
        Sprite& p = *portraits[k];
        const Point target = raised[k] ? kRaised[k] : kLowered[k];
        p.vx = (target.x - p.x) / kGlide;
        p.vy = (target.y - p.y) / kGlide;
        p.update(false);
    }
}

void TalkEvent::fadeCaption()
{
    if (captionTimer > 0) captionTimer -= 1;
    const double alpha = captionTimer < kCaptionFadeFrames ? captionTimer * 4.0 : 255.0;
    captionLine1->alpha = alpha;
    captionLine2->alpha = alpha;
}

void TalkEvent::fadeInText()
{
    if (textLine1->alpha < 255) textLine1->alpha = std::min(255.0, textLine1->alpha + kTextFadeStep);
    if (textLine2->alpha < 255 && counter >= kSecondLineDelay)
        textLine2->alpha = std::min(255.0, textLine2->alpha + kTextFadeStep);
}

// FireA pressed in this frame, or Start held, by a player who is in the game.
bool TalkEvent::skipPressed() const
{
    for (int p = 0; p < 2; ++p) {
        const PlayerInput* in = playerInput(p);
        if (!in || gameState.players[p].status == 0) continue;
        if (in->pressed(BtnFireA) || in->down(BtnStart)) return true;
    }
    return false;
}

bool TalkEvent::update()
{
    // The host closed under the conversation (its stage ended): end with it.
    if (!thread || !thread->state()) {
        releaseStage();
        return true;
    }
    glidePortraits();
    fadeCaption();
    fadeInText();
    if (counter < wait) {
        counter += 1;
        if (skippable && skipPressed()) counter = wait;
        return false;
    }
    const std::string_view start = firstResume ? std::string_view(name) : std::string_view();
    firstResume = false;
    // A failed resume is the end: the function failed, was no function,
    // or had already returned. Nothing is reported but a line in the log.
    std::string error;
    if (thread->resume(start, &error) == ScriptThread::Resume::Failed) {
        AppLog(("talk event " + name + " ended: " + error).c_str());
        releaseStage();
        return true;
    }
    counter = 0;
    return false;
}

void TalkEvent::draw()
{
    portraits[1]->draw();
    portraits[0]->draw();
    // The caption's lines are drawn in the other order while the left
    // portrait is up.
    if (raised[0]) {
        captionLine2->draw();
        captionLine1->draw();
    } else {
        captionLine1->draw();
        captionLine2->draw();
    }
    // An empty line counts as no text: say("", "") takes the box away.
    const auto hasText = [](const TextSprite& line) { return line.text && !line.text->empty(); };
    if (hasText(*textLine1) || hasText(*textLine2)) {
        SetBlend(1, 200);
        FillRect(32, 368, 352, 432, ColorOf(0, 0, 0));
        SetBlend(1, 255);
        textLine1->draw();
        textLine2->draw();
    }
}
