/*
 * Runs the result screen as a chain of phases, with update() taking one step per call. After the
 * fade-in it either offers a continue or goes to the ranking check; a declined offer leads to the
 * same check. The check opens the name entry if the score earns a place, and otherwise goes
 * straight to the table. Each sub-screen is created in one phase and driven by update() in the
 * next ones. Both ways out request a new scene before update() returns true.
 */
#include "frontend/ResultTask.h"

#include "platform/Kit.h"
#include "play/GameState.h"
#include "shell/Ranking.h"
#include "shell/SceneFlow.h"

#include <algorithm>
#include <cstring>

ResultTask* ResultTask::current = nullptr;

namespace {
// A normal game has this many stages; past them there is nothing to continue.
constexpr int kNormalStages = 20;
} // namespace

ResultTask::ResultTask()
{
    background = ImageLoad("img/result_bg.gfx");
    parts = ImageLoad("img/result_parts.gfx");
    auto cut = [&](int x, int y, int w, int h) {
        const int image = ImageDerive(x, y, w, h, parts);
        // The eight cuts below fill derived exactly. The destructor frees only what is recorded
        // here, so a further cut needs a larger array.
        if (derivedCount < static_cast<int>(std::size(derived))) derived[derivedCount++] = image;
        return image;
    };
    promptCells.title = cut(0, 0, 256, 32);
    promptCells.yes = cut(256, 0, 128, 32);
    promptCells.no = cut(384, 0, 128, 32);
    promptCells.help = cut(0, 32, 512, 64);
    entryCells.title = cut(0, 96, 512, 32);
    entryCells.help = cut(0, 128, 512, 64);
    entryCells.cursor[0] = cut(0, 192, 32, 32);
    entryCells.cursor[1] = cut(32, 192, 32, 32);
    table = gameTable();
    current = this;
}

ResultTask::~ResultTask()
{
    // Another result screen may have taken over current by now; its pointer must stay.
    if (current == this) current = nullptr;
    // The name entry and the prompt were given cells cut from these images, so they go before the
    // images do.
    nameEntry.reset();
    rankingViewer.reset();
    continuePrompt.reset();
    for (int i = 0; i < derivedCount; ++i) ImageDelete(derived[i]);
    ImageDelete(parts);
    ImageDelete(background);
}

int ResultTask::gameTable()
{
    return rankingTableFor(gameState.extraMode != 0, gameState.expert != 0, gameState.activePlayers);
}

void ResultTask::checkRanking()
{
    frame = 0;
    // A game that used a continue never enters the ranking.
    if (gameState.continuesUsed > 0) {
        phase = showTable;
        return;
    }
    NameEntrySetup setup;
    setup.table = table;
    setup.stage = gameState.stageIndex;
    if (gameState.activePlayers == 2) {
        setup.doubleEntry = true;
        // Added as unsigned because an overflowing int sum would be undefined behaviour.
        setup.score = static_cast<int>(static_cast<unsigned>(gameState.players[0].score) +
                                       static_cast<unsigned>(gameState.players[1].score));
    } else {
        // In a single game the player with a non-zero status names the entry; if player 0 has
        // none, it is player 1.
        setup.namingPlayer = gameState.players[0].status != 0 ? 0 : 1;
        setup.score = gameState.players[setup.namingPlayer].score;
    }
    setup.position = rankPosition(table, setup.score);
    // A negative position means the score earns no place, so there is no name to ask for.
    if (setup.position < 0) {
        phase = showTable;
        return;
    }
    nameEntry = std::make_unique<NameEntry>(entryCells, setup);
    phase = naming;
}

void ResultTask::registerName()
{
    auto entry = std::make_unique<RankingEntry>();
    entry->score = nameEntry->score;
    // A single game's name goes into name1 whichever player typed it, since the viewer reads only
    // name1 in the single tables.
    const int first = nameEntry->doubleEntry ? 0 : nameEntry->namingPlayer;
    std::memcpy(entry->name1, nameEntry->names[first], kNameLength);
    if (nameEntry->doubleEntry) std::memcpy(entry->name2, nameEntry->names[1], kNameLength);
    // Clamped before the narrowing cast: 300 is stored as 255, where a bare cast would make it 44.
    entry->stage = static_cast<uint8_t>(std::clamp(nameEntry->stage, 0, 255));
    insertRanking(table, std::move(entry));
    // Kept at once: a crash or a fatal script error later in the run must
    // not lose the entry.
    saveRankings();
}

bool ResultTask::update()
{
    switch (phase) {
    case fadeIn:
        if (++frame < 31) break;
        // No offer after the extra game, without credits, or once the stage
        // list is finished.
        if (gameState.extraMode || gameState.continuesLeft <= 0 || gameState.stageIndex >= kNormalStages ||
            gameState.stageIndex >= static_cast<int>(gameState.stageList.size()))
            phase = rankingCheck;
        else
            phase = offerContinue;
        break;
    case rankingCheck: checkRanking(); break;
    case naming:
        nameEntry->update();
        // Both flags are awaited even in a single game, so the name entry must mark the unused
        // player as done as well.
        if (nameEntry->done[0] && nameEntry->done[1]) phase = registering;
        break;
    case registering:
        // The names are copied out of nameEntry, so this must come before the entry is closed and
        // later reset.
        registerName();
        nameEntry->close();
        frame = 0;
        phase = namingFades;
        break;
    case namingFades:
        if (nameEntry->update()) {
            nameEntry.reset();
            phase = showTable;
        }
        break;
    case showTable:
        rankingViewer = std::make_unique<RankingViewer>(table, -1);
        phase = tableShown;
        break;
    case tableShown:
        if (rankingViewer->update()) {
            changeScene(SceneLogo, 0, 0);
            return true;
        }
        break;
    case offerContinue:
        continuePrompt = std::make_unique<ContinuePrompt>(promptCells);
        phase = continueChoosing;
        break;
    case continueChoosing:
        continuePrompt->update();
        if (continuePrompt->state >= ContinuePrompt::decided) phase = continueFades;
        break;
    case continueFades:
        // The prompt is updated until it reports its end; its choice is read before the reset
        // destroys it.
        if (!continuePrompt->update()) break;
        if (continuePrompt->choice == ContinuePrompt::yes) {
            gameState.continuesLeft -= 1;
            // This count is what later makes checkRanking() skip the name entry.
            gameState.continuesUsed += 1;
            continueGame();
            changeScene(SceneStageStart, 0, 0);
            return true;
        }
        continuePrompt.reset();
        phase = rankingCheck;
        break;
    default: break;
    }
    return false;
}

void ResultTask::draw()
{
    SetBrightness(255, 255, 255);
    SetBlend(1, 255);
    DrawSprite(0, 0, background, false);
    if (phase == fadeIn) {
        // The black cover goes from 255 at frame 0 to 15 at frame 30; the next update leaves the
        // phase and the cover is gone.
        SetBlend(1, std::clamp(255 - 8 * frame, 0, 255));
        FillRect(0, 0, 640, 480, ColorOf(0, 0, 0));
        SetBlend(1, 255);
    }
    // The pointers decide what is drawn, not the phase. The phases reset one sub-screen before
    // creating the next, so at most one exists.
    if (nameEntry) nameEntry->draw();
    if (rankingViewer) rankingViewer->draw();
    if (continuePrompt) continuePrompt->draw();
}
