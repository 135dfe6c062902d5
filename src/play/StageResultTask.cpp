/*
 * Scores a won stage, shows the result over the field and then closes the play task. The
 * constructor does all the scoring once: it copies the figures into a StageBonusInput, lets
 * computeStageBonus() do the arithmetic without touching any global, and writes streak and scores
 * back to gameState. draw() shows the stored results, and update() waits for the time limit or a
 * fire button. A defeat pays nothing and leaves the stored streak as it was.
 */
#include "play/StageResultTask.h"

#include "platform/Kit.h"
#include "play/GameState.h"
#include "play/PlayTask.h"
#include "play/WrappingAdd.h"
#include "shell/Draw.h"
#include "shell/Input.h"
#include "shell/MusicPlayer.h"
#include "world/Truncate.h"

#include <cmath>
#include <cstdio>

namespace {
constexpr int kBonusPerCharacter = 10000;
constexpr int kBonusPerStreakStage = 10000;
constexpr int kBonusPerSecond = 100;
constexpr int kWinnerBonus = 100000;
constexpr double kMusicFadeStep = 0.6;

// int arithmetic as the machine does it: scripts can set any timer and the
// streak can grow without bound in a long run.
int timesWrapping(int a, int b)
{
    // Unsigned multiplication wraps by definition, where an overflowing signed one would be
    // undefined.
    return static_cast<int>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The bonus of one player: its part of the total by contribution, down to
// a multiple of 10.
int shareOfTotal(int total, double sum, double contribution)
{
    // The sum must not be zero. A total of 25050 with contributions 30 and 10 gives 18787.5, paid
    // as 18780, and 6262.5, paid as 6260; the remainder goes to nobody.
    return truncToInt(total / sum * contribution) / 10 * 10;
}

void setCyan() { SetBrightness(224, 255, 255); }
void setRed() { SetBrightness(255, 96, 96); }
void setWhite() { SetBrightness(255, 255, 255); }

void text(const char* s, int x, int y)
{
    drawBitmapTextCentered(s, y, font16, x);
}

void number(int value, int x, int y)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d", value);
    text(buffer, x, y);
}

void shadeField(int r, int g, int b)
{
    SetBlend(1, 128);
    FillRect(0, 0, 384, 480, ColorOf(r, g, b));
    // The stage runs on underneath: a second, deeper shade keeps its tanks
    // and shots from showing through the texts, which fill the field.
    SetBlend(1, 160);
    FillRect(0, 0, 384, 480, ColorOf(r / 4, g / 4, b / 4));
    SetBlend(1, 255);
}
} // namespace

StageBonus computeStageBonus(const StageBonusInput& in)
{
    StageBonus out;
    // Streak and the two team bonuses only for a stage won by destroying
    // every counted enemy.
    if (in.enemyCount == 0) {
        // Raised first, because the gained bonus counts the stage just won: a streak of 2 becomes
        // 3 and pays 30000.
        out.clearStreak = addWrapping(in.clearStreak, 1);
        out.stayFriendsBonus = timesWrapping(in.waitingCount, kBonusPerCharacter);
        out.gainedBonus = timesWrapping(out.clearStreak, kBonusPerStreakStage);
    } else {
        out.clearStreak = 0;
    }
    // Only whole units of 60 count: a timer of 3725 gives 62, worth 6200.
    out.timeBonus = timesWrapping(in.globalTimer / 60, kBonusPerSecond);
    const int total = addWrapping(addWrapping(out.stayFriendsBonus, out.timeBonus), out.gainedBonus);

    if (in.status[0] != 0 && in.status[1] != 0) {
        out.playerCount = 2;
        const double c1 = in.contribution[0];
        const double c2 = in.contribution[1];
        const double sum = c1 + c2;
        // Leaving here also keeps the divisions below away from a zero sum.
        if (sum == 0.0) {
            // Nobody hit anything: nothing to share, not even the time bonus.
            out.winner = 2;
            return out;
        }
        // Cut to one decimal, not rounded: contributions 1 and 2 give 33.3. The second share is
        // the rest, 66.7, so that the two add up to 100.
        out.share[0] = std::trunc(c1 / sum * 100 * 10) * 0.1;
        out.share[1] = 100 - out.share[0];
        out.bonus[0] = shareOfTotal(total, sum, c1);
        out.bonus[1] = shareOfTotal(total, sum, c2);
        // Compares the raw contributions, not the shown shares: 10001 against 10000 reads 50.0% on
        // both sides, yet the first player wins.
        if (c1 > c2) {
            out.winner = 0;
            out.bonus[0] = addWrapping(out.bonus[0], kWinnerBonus);
        } else if (c1 < c2) {
            out.winner = 1;
            out.bonus[1] = addWrapping(out.bonus[1], kWinnerBonus);
        } else {
            out.winner = 2;
        }
    } else if (in.status[0] != 0) {
        out.playerCount = 1;
        // A lone player gets the whole total, without the winner's bonus.
        out.bonus[0] = total;
        out.soloPlayer = 0;
    } else if (in.status[1] != 0) {
        out.playerCount = 1;
        out.bonus[1] = total;
        out.soloPlayer = 1;
    }
    return out;
}

StageResultTask::StageResultTask(bool clear)
{
    isClear = clear ? -1 : 0;
    if (clear) {
        StageBonusInput in;
        if (playTask) {
            in.enemyCount = playTask->enemyCount;
            in.waitingCount = playTask->waitingCount;
            in.globalTimer = playTask->globalTimer;
        }
        in.clearStreak = gameState.clearStreak;
        for (int p = 0; p < 2; ++p) {
            in.status[p] = gameState.players[p].status;
            in.contribution[p] = gameState.players[p].contribution;
        }
        const StageBonus b = computeStageBonus(in);
        // Stored for the next won stage, whose gained bonus builds on it.
        gameState.clearStreak = b.clearStreak;
        stayFriendsBonus = b.stayFriendsBonus;
        gainedBonus = b.gainedBonus;
        timeBonus = b.timeBonus;
        winner = b.winner;
        for (int p = 0; p < 2; ++p) {
            bonus[p] = b.bonus[p];
            share[p] = b.share[p];
            gameState.players[p].score = addWrapping(gameState.players[p].score, bonus[p]);
        }
        playerCount = b.playerCount;
        soloPlayer = b.soloPlayer;
        if (musicPlayer) musicPlayer->fadeOut(kMusicFadeStep);
    }
    // Tests and bots read the outcome from the headless runner's output.
    if (PlatformIsHeadless()) {
        // Comes after the scoring, so the printed scores already include this stage's bonus.
        std::printf("%s\n%s\n", summary().c_str(), endLine().c_str());
        std::fflush(stdout);
    }
}

StageResultTask::~StageResultTask()
{
    // Clears the play task's pointer only if it still names this task, so another result screen
    // stays registered.
    if (playTask && playTask->resultTask == this) playTask->resultTask = nullptr;
}

std::string StageResultTask::summary() const
{
    if (!isClear) return "stage result: defeat";
    char line[256];
    std::snprintf(line, sizeof line,
        "stage result: clear players %d time %d gained %d stayfriends %d bonus %d %d share %.1f %.1f "
        "winner %d score %d %d",
        playerCount, timeBonus, gainedBonus, stayFriendsBonus, bonus[0], bonus[1], share[0], share[1],
        winner, gameState.players[0].score, gameState.players[1].score);
    return line;
}

std::string StageResultTask::endLine() const
{
    const int index = gameState.stageIndex;
    // A stage index outside the list prints "-" as the name instead of reading past the end.
    const bool known = index >= 0 && index < static_cast<int>(gameState.stageList.size());
    int lost = 0, exited = 0;
    // The eight characters' states as digits, character 0 first.
    char crew[kCharacterCount + 1] = {};
    for (int c = 0; c < kCharacterCount; ++c) {
        const int state = gameState.characterState[c];
        if (state == CharLost) ++lost;
        if (state == CharExited || state == CharRescued) ++exited;
        // Each state must stay one digit to keep the positions aligned, so a value outside 0..9 is
        // written as 9. The array's extra zeroed element ends the string.
        crew[c] = static_cast<char>('0' + (state >= 0 && state <= 9 ? state : 9));
    }
    char line[512];
    std::snprintf(line, sizeof line, "stage end: %s %s frames %ld enemies %d lost %d exited %d crew %s",
        known ? gameState.stageList[index].c_str() : "-", isClear ? "clear" : "defeat",
        playTask ? playTask->framesPlayed : 0L, playTask ? playTask->enemyCount : 0, lost, exited, crew);
    return line;
}

bool StageResultTask::update()
{
    ++frames;
    if (frames > kStageResultFrames) done = true;
    // Fire buttons count only after the minimum time, so one still down from the fight does not
    // dismiss the screen at once. Either player's button will do.
    if (frames > kStageResultMinFrames) {
        for (int p = 0; p < 2; ++p) {
            const PlayerInput* input = playerInput(p);
            if (input && input->down(BtnFireA)) done = true;
        }
    }
    if (!done) return false;
    // The play task is closed only now, so it is still there behind the result until the screen
    // ends.
    if (playTask) playTask->close();
    return true;
}

bool StageResultTask::close()
{
    // The next update() counts past the limit and finishes the usual way, closing the play task
    // too.
    frames = kStageResultFrames;
    return true;
}

void StageResultTask::draw()
{
    if (!isClear) {
        shadeField(64, 0, 0);
        setWhite();
        text("Attack unsuccessful", 192, 208);
        drawBitmapTextScaledCentered("GAME OVER", 192, 2.0, 240, font16);
        return;
    }

    shadeField(0, 0, 64);
    setWhite();
    drawBitmapTextScaledCentered("Stage Clear", 192, 2.0, 64, font16);
    setCyan();
    text("Time Bonus", 192, 128);
    setWhite();
    number(timeBonus, 192, 144);

    // A cleared stage with counted enemies left has no gained bonus, and then both team bonuses
    // are left out. Otherwise the StayFriends line appears even at 0.
    if (gainedBonus > 0) {
        setCyan();
        text("Gained Bonus", 192, 192);
        text("StayFriends Bonus", 192, 256);
        setWhite();
        number(gainedBonus, 192, 208);
        number(stayFriendsBonus, 192, 272);
    }

    // The winner is set to 0, 1 or 2 only when both players have a non-zero status, so -1 selects
    // the layout for one player.
    if (winner == -1) {
        setCyan();
        text("Bonus Total", 192, 336);
        setWhite();
        number(bonus[soloPlayer == 1 ? 1 : 0], 192, 352);
        return;
    }

    setCyan();
    text("Contribution", 192, 336);
    for (int i = 0; i < 2; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "%dP:%4.1f%%", i + 1, share[i]);
        setWhite();
        // The columns are centred at 96 and 288, the middles of the field's two halves; the
        // verdict below uses the same positions.
        text(line, 96 + 192 * i, 368);
        setCyan();
        text("Bonus Total", 192, 436); // once per player, as the layout always drew it
        setWhite();
        number(bonus[i], 96 + 192 * i, 456);
    }
    // The verdict and what it pays, both in red.
    const int x = winner == 0 ? 96 : winner == 1 ? 288
                                                 : 192;
    setRed();
    text(winner == 0 ? "WINNER 1P" : winner == 1 ? "WINNER 2P"
                                                 : "DRAW",
        x, 392);
    // The amount is fixed text that repeats kWinnerBonus, so the two must change together.
    text(winner == 0 || winner == 1 ? "+100000" : "SORRY,NO BONUS", x, 408);
    setWhite();
}

Task* makeStageResultTask(bool cleared)
{
    // Making the task already pays the bonuses, so it must be made once per finished stage.
    return new StageResultTask(cleared);
}
