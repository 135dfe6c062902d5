/*
 * Runs the network lobby as a state machine: update() dispatches on step once a frame and draw()
 * shows that same step. roleStep() and typingStep() create the session, and linkStep() then
 * advances it, moving the host to choosing and the guest to watching. The host's choice travels as
 * NetSettings through sendChoice() and is turned back into a game number by lobbyGameOf(). Both
 * sides end in startOnBothSides(), which gives the session away and sets started, the step
 * choice() needs before it names an online game. Errors pass through fail(), which returns to
 * roles.
 */
#include "frontend/LobbyScreen.h"

#include "frontend/FrontInput.h"
#include "net/NetHandover.h"
#include "platform/Kit.h"
#include "play/EntryStep.h"
#include "shell/CommonAssets.h"
#include "shell/Draw.h"
#include "shell/KeyHints.h"
#include "shell/Language.h"
#include "shell/PracticeFile.h"
#include "shell/Settings.h"
#include "shell/Sound.h"
#include "world/Random.h"

#include <cstdio>
#include <vector>

LobbyScreen* LobbyScreen::current = nullptr;

namespace {

// The limit handed to startGame(), in milliseconds.
constexpr int kStartTimeoutMs = 5000;
constexpr int kLeftX = 40;
constexpr uint32_t kWhite = 0xffffff;

void text(int x, int y, const std::string& s, uint32_t colour = kWhite)
{
    // The colour is packed as 0xRRGGBB, so 0xffa0a0 is split into 255, 160, 160.
    DrawTextWithFont(x, y, s.c_str(), ColorOf((colour >> 16) & 255, (colour >> 8) & 255, colour & 255), uiFont15);
}

std::string gameName(int game)
{
    if (game == LobbyScreen::kGameNormal) return tr("Normal game", "通常ゲーム");
    if (game == LobbyScreen::kGameExtra) return tr("Extra game", "エクストラ");
    // The two named games are negative too, so they must be tested first; what is left below zero,
    // such as kGameUnknown (-3), must not reach practiceStageCaption() as a stage number.
    if (game < 0) return "?";
    return tr("Practice ", "練習 ") + practiceStageCaption(game);
}

// What the host may choose, in order.
std::vector<int> offeredGames()
{
    // The normal game is offered unconditionally, so the list is never empty and choosingStep()
    // can take a remainder by its size.
    std::vector<int> games = {LobbyScreen::kGameNormal};
    if (settings.extraUnlocked) games.push_back(LobbyScreen::kGameExtra);
    // Bit i stands for stage i: a mask of 5 adds stages 0 and 2.
    const uint32_t reached = practiceReachedStages();
    for (int i = 0; i < kPracticeStageCount; ++i)
        if (reached & (1u << i)) games.push_back(i);
    return games;
}

const char* gameWord(int game)
{
    return game == LobbyScreen::kGameNormal ? "normal" : game == LobbyScreen::kGameExtra ? "extra" : "practice";
}

std::string levelName(bool expert)
{
    return expert ? tr("Expert", "エキスパート") : tr("Normal", "ノーマル");
}

} // namespace

LobbyScreen::LobbyScreen(const std::string& why) : config(loadNetConfig()), message(why)
{
    current = this;
    // Starts from this player's own setting. A host may flip it later; a guest has it overwritten
    // by the host's first choice.
    expert = settings.expert != 0;
    say("open");
}

LobbyScreen::~LobbyScreen()
{
    // Clears the pointer only while it still names this lobby, so a newer one that has registered
    // itself stays reachable.
    if (current == this) current = nullptr;
}

TitleChoice LobbyScreen::choice() const
{
    // Leaving from any earlier step counts as going back to the menu, whatever game was being
    // looked at.
    if (step != started) return TitleChoice::menu;
    if (game == kGameNormal) return TitleChoice::onlineNormal;
    return game == kGameExtra ? TitleChoice::onlineExtra : TitleChoice::onlinePractice;
}

void LobbyScreen::say(const std::string& line)
{
    std::printf("lobby: %s\n", line.c_str());
    std::fflush(stdout);
}

void LobbyScreen::fail(const std::string& why)
{
    // Drops the link before returning to roles, so the next attempt begins with a new session. The
    // reason stays in message for draw() to show.
    session.reset();
    message = why;
    say(why);
    step = roles;
}

bool LobbyScreen::update()
{
    ++frame;
    switch (step) {
    case roles:
        if (eitherPressed(BtnFireB)) {
            playSound(kSoundBack);
            // The step is still roles here, so choice() answers menu.
            return true;
        }
        roleStep();
        break;
    case typing: typingStep(); break;
    case hosting:
    case joining:
    case watching:
        if (eitherPressed(BtnFireB)) {
            playSound(kSoundBack);
            session.reset(); // says bye to a partner
            message.clear();
            step = roles;
            break;
        }
        if (linkStep()) return true;
        break;
    case choosing:
        if (eitherPressed(BtnFireB)) {
            playSound(kSoundBack);
            session.reset();
            message.clear();
            step = roles;
            break;
        }
        // linkStep() can fail and reset the session while it returns false. choosingStep() uses
        // the session, so the step has to be tested again after the call.
        if (!linkStep() && step == choosing) choosingStep();
        break;
    case started: return true;
    }
    // Catches a game that choosingStep() started during this same call, so the lobby closes
    // without another frame.
    return step == started;
}

void LobbyScreen::roleStep()
{
    if (eitherPressed(BtnUp) || eitherPressed(BtnDown)) {
        // With two rows, Up and Down both come to the same swap.
        row = row == rowHost ? rowJoin : rowHost;
        playSound(kSoundCursor);
    }
    if (row == rowHost) {
        const int change = eitherRepeats(BtnRight) ? 1 : eitherRepeats(BtnLeft) ? -1 : 0;
        if (change) {
            // Computed as int, so stepping past 16 bits can be seen before the cast. The port runs
            // in a ring from 1 to 65535: 65535 + 1 gives 1, and 1 - 1 gives 65535, so 0 is never
            // chosen.
            const int port = config.hostPort + change;
            config.hostPort = static_cast<uint16_t>(port < 1 ? 65535 : port > 65535 ? 1 : port);
        }
    }
    if (!(eitherPressed(BtnFireA) || eitherPressed(BtnStart))) return;
    playSound(kSoundDecide);
    message.clear();
    if (row == rowJoin) {
        // The grid opens on the last address and port joined as one text, ready to be edited or
        // accepted.
        entry = AddressEntry(config.joinAddress + ":" + std::to_string(config.joinPort));
        step = typing;
        return;
    }
    // Saved before the port is opened, so the chosen number is kept even when hosting fails.
    saveNetConfig(config);
    session = std::make_unique<NetSession>();
    std::string error;
    // fail() discards the session just made, so a refused port leaves no half-open host behind.
    if (!session->host("", config.hostPort, error)) return fail(error);
    say("hosting on port " + std::to_string(session->port()));
    step = hosting;
}

void LobbyScreen::typingStep()
{
    if (eitherRepeats(BtnLeft)) entry.move(-1, 0);
    if (eitherRepeats(BtnRight)) entry.move(1, 0);
    if (eitherRepeats(BtnUp)) entry.move(0, -1);
    if (eitherRepeats(BtnDown)) entry.move(0, 1);
    if (eitherPressed(BtnFireA)) entry.type();
    if (eitherPressed(BtnFireB)) entry.back();
    if (eitherPressed(BtnStart)) entry.finish();
    // The keys above only change the entry; its outcome decides whether this step goes back, goes
    // on or stays on the grid.
    if (entry.outcome() == AddressEntry::Outcome::left) {
        playSound(kSoundBack);
        step = roles;
        return;
    }
    if (entry.outcome() != AddressEntry::Outcome::taken) return;
    playSound(kSoundDecide);
    // Only a taken entry reaches the config and the file; an abandoned one leaves the last address
    // as it was.
    config.joinAddress = entry.address();
    config.joinPort = entry.port();
    saveNetConfig(config);
    session = std::make_unique<NetSession>();
    std::string error;
    if (!session->startJoin(config.joinAddress, config.joinPort, error)) return fail(error);
    say("joining " + config.joinAddress + ":" + std::to_string(config.joinPort));
    step = joining;
}

// One step of the link; true once the guest's game started.
bool LobbyScreen::linkStep()
{
    std::string error;
    // Called once per frame in hosting, joining, choosing and watching, so a failed link is
    // noticed in each of them.
    switch (session->lobbyStep(netBuildId(), error)) {
    case NetSession::Lobby::waiting: return false;
    case NetSession::Lobby::failed: fail(error); return false;
    case NetSession::Lobby::linked:
        // True only on the first linked frame, since the step changes right below; the partner is
        // announced once.
        if (step == hosting || step == joining) {
            say("partner joined");
            step = session->isHost() ? choosing : watching;
            // The host sends its current choice at once, so the guest has a game to show before
            // the host presses anything.
            if (step == choosing) sendChoice();
        }
        if (step == watching && session->hostChoice(seen)) {
            const int shown = lobbyGameOf(seen);
            // Compared with the previous values before they are overwritten below, so the log gets
            // a line for the first choice and for real changes only.
            if (!seenAny || shown != game || seen.expert != expert)
                say(std::string("host chose ") + gameWord(shown) + (seen.expert ? " expert" : " normal"));
            seenAny = true;
            game = shown;
            expert = seen.expert;
        }
        return false;
    case NetSession::Lobby::started:
        // This side starts from the settings held by the session, not from the choice it was
        // showing.
        startOnBothSides(session->settings());
        return true;
    }
    return false;
}

NetSettings lobbyGameSettings(int chosen, bool expert)
{
    using L = LobbyScreen;
    NetSettings s;
    // Stages count from 0 and the other games are negative, so the sign alone tells practice
    // apart: kGameExtra (-1) gives practice false and extra true, while stage 2 gives practice
    // true and extra only if that stage belongs to the extra game.
    s.practice = chosen >= 0;
    s.extra = chosen == L::kGameExtra || (chosen >= 0 && practiceStageIsExtra(chosen));
    s.expert = expert;
    // A stage without a script leaves stageKey at its default instead of passing null to
    // netStageKey().
    if (const char* script = chosen >= 0 ? practiceStageScript(chosen) : nullptr) s.stageKey = netStageKey(script);
    return s;
}

int lobbyGameOf(const NetSettings& s)
{
    // Outside practice the stage key plays no part; the extra flag alone decides.
    if (!s.practice) return s.extra ? LobbyScreen::kGameExtra : LobbyScreen::kGameNormal;
    // The number is looked up by key in this side's own list, and the first match wins.
    for (int i = 0; i < kPracticeStageCount; ++i)
        if (netStageKey(practiceStageScript(i)) == s.stageKey) return i;
    return LobbyScreen::kGameUnknown;
}

void LobbyScreen::sendChoice()
{
    session->sendChoice(lobbyGameSettings(game, expert));
}

void LobbyScreen::choosingStep()
{
    if (eitherPressed(BtnUp) || eitherPressed(BtnDown)) {
        choiceRow = choiceRow == choiceGame ? choiceLevel : choiceGame;
        playSound(kSoundCursor);
    }
    if (eitherPressed(BtnLeft) || eitherPressed(BtnRight)) {
        if (choiceRow == choiceGame) {
            const std::vector<int> games = offeredGames();
            int at = 0;
            while (at < static_cast<int>(games.size()) && games[at] != game) ++at;
            const int n = static_cast<int>(games.size());
            // Steps through the offered games in a ring. With three games, Left from index 0 gives
            // (-1 % 3 + 3) % 3 = 2; adding n is needed because % keeps the minus sign.
            at = ((at + (eitherPressed(BtnRight) ? 1 : -1)) % n + n) % n;
            game = games[at];
        } else {
            expert = !expert;
        }
        playSound(kSoundCursor);
        // Sent on every change of game or level, which keeps the guest's view current.
        sendChoice();
    }
    if (!(eitherPressed(BtnFireA) || eitherPressed(BtnStart))) return;
    // Seed and skipDemo are filled in only now, as the choices sent earlier do not need them.
    NetSettings chosen = lobbyGameSettings(game, expert);
    // The unsigned product wraps at 32 bits without undefined behaviour. The factor is odd, so
    // different 32-bit times give different seeds.
    chosen.seed = static_cast<uint32_t>(NowMillis()) * 2654435761u;
    chosen.skipDemo = settings.skipDemo;
    std::string error;
    // The host goes on only when startGame() succeeds, and then uses the very settings it passed,
    // so both sides work from the same values.
    if (!session->startGame(chosen, kStartTimeoutMs, error)) return fail(error);
    playSound(kSoundDecide);
    startOnBothSides(chosen);
}

void LobbyScreen::startOnBothSides(const NetSettings& chosen)
{
    // Derived from the settings on the host as well, so both sides take the same path. An unknown
    // stage is refused before any setting or the random state is touched.
    game = lobbyGameOf(chosen);
    if (game == kGameUnknown) return fail(tr("the host chose a stage this game does not have",
                                             "ホストが選んだステージはこのゲームにありません"));
    if (game >= 0) {
        // Practice as the host chose it; each player picks a character on entry.
        practiceChoice.stage = game;
        // Set on both sides, since each runs the practice game from its own practiceChoice.
        practiceChoice.expert = chosen.expert;
        practiceChoice.character = 0;
    }
    NetHandover h;
    // The player's own values must be stored before the host's replace them below; afterwards they
    // exist only in the handover.
    h.ownExpert = settings.expert;
    h.ownSkipDemo = settings.skipDemo;
    // The host's game as the host plays it: its settings in memory only.
    settings.expert = chosen.expert;
    settings.skipDemo = chosen.skipDemo;
    // Both sides seed with the same number, so their random sequences begin alike.
    seedRandom(chosen.seed);
    // Must come before the move below, because it still reads the delay from the session.
    say(std::string("game starts: ") + gameWord(game) + (chosen.expert ? " expert" : " normal") +
        ", delay " + std::to_string(session->delay()) + " frames");
    // From here on this lobby's session is null, and the handover owns the link.
    h.session = std::move(session);
    handOverNetGame(std::move(h));
    step = started;
}

void LobbyScreen::drawChoice(int y, bool mine)
{
    const std::string values[2] = {gameName(game), levelName(expert)};
    const std::string labels[2] = {tr("Game", "ゲーム"), tr("Level", "難易度")};
    for (int i = 0; i < 2; ++i) {
        // The guest has no row to select, so both lines are drawn at full strength; the host sees
        // the other row at half.
        SetBlend(1, !mine || i == choiceRow ? 255 : 128);
        text(kLeftX, y + 32 * i, labels[i]);
        text(kLeftX + 120, y + 32 * i, (mine && i == choiceRow ? "< " : "") + values[i] + (mine && i == choiceRow ? " >" : ""));
    }
    SetBlend(1, 255);
}

void LobbyScreen::draw()
{
    SetBlend(1, 255);
    SetBrightness(255, 255, 255);
    drawBitmapText(56, 40, font16, "Network");
    text(56, 64, tr("Play together over the network.", "ネットワークでいっしょに遊ぶ"), 0xe0e0e0);
    // One key hint a line, so the longest layouts fit the panel.
    std::vector<std::string> hints;
    switch (step) {
    case roles: {
        const std::string rows[2] = {
            tr("Host", "ホスト") + std::string("   ") + tr("port ", "ポート ") + std::to_string(config.hostPort),
            tr("Join", "参加") + std::string("   ") + config.joinAddress + ":" + std::to_string(config.joinPort)};
        for (int i = 0; i < 2; ++i) {
            SetBlend(1, i == row ? 255 : 128);
            text(kLeftX + 16, 120 + 36 * i, rows[i]);
            if (i == row) text(kLeftX, 120 + 36 * i, ">");
        }
        SetBlend(1, 255);
        hints = {tr("LINE ", "行 ") + pairHint(BtnUp, BtnDown), tr("PORT ", "ポート ") + pairHint(BtnLeft, BtnRight),
            tr("DECIDE ", "決定 ") + pairHint(BtnFireA, BtnStart), tr("BACK ", "戻る ") + buttonHint(BtnFireB)};
        break;
    }
    case typing: {
        text(kLeftX, 110, tr("Host's address and port", "ホストのアドレスとポート"));
        FillRect(kLeftX, 136, kLeftX + 16 * kAddressLength + 8, 160, ColorOf(16, 24, 48));
        // The cursor shows for 16 frames and hides for 16.
        drawBitmapText(kLeftX + 4, 140, font16, entry.text() + ((frame / 16) % 2 ? "_" : ""));
        for (int r = 0; r < kAddressGridRows; ++r)
            for (int c = 0; c < kAddressGridColumns; ++c) {
                const int x = kLeftX + 40 * c, y = 190 + 36 * r;
                // The highlight reaches 6 pixels left of and above the character, so it is filled
                // first and the character drawn over it.
                if (c == entry.column && r == entry.row) FillRect(x - 6, y - 6, x + 22, y + 22, ColorOf(96, 72, 24));
                drawBitmapText(x, y, font16, std::string(1, addressGridAt(c, r)));
            }
        if (entry.refused()) text(kLeftX, 250, tr("Not an address with a port (like 192.168.1.20:7610)",
                                                  "ポート付きのアドレスではありません (例 192.168.1.20:7610)"), 0xffa0a0);
        hints = {tr("MOVE ", "移動 ") + pairHint(BtnLeft, BtnRight) + "  " + pairHint(BtnUp, BtnDown),
            tr("TYPE ", "入力 ") + buttonHint(BtnFireA), tr("ERASE ", "消す ") + buttonHint(BtnFireB),
            tr("CONNECT ", "接続 ") + buttonHint(BtnStart)};
        break;
    }
    case hosting:
        // Shows the port the session reports, falling back to the configured one when there is no
        // session.
        text(kLeftX, 120, tr("Waiting for a partner on port ", "相手を待っています ポート ") +
                              std::to_string(session ? session->port() : config.hostPort));
        hints = {tr("BACK ", "戻る ") + buttonHint(BtnFireB)};
        break;
    case joining:
        text(kLeftX, 120, tr("Connecting to ", "接続中 ") + config.joinAddress + ":" + std::to_string(config.joinPort));
        hints = {tr("BACK ", "戻る ") + buttonHint(BtnFireB)};
        break;
    case choosing:
        text(kLeftX, 110, tr("Partner joined. You are player 1: choose the game.",
                              "相手が来ました。あなたはプレイヤー1: ゲームを選んでください"));
        drawChoice(150, true);
        hints = {tr("LINE ", "行 ") + pairHint(BtnUp, BtnDown), tr("CHANGE ", "変更 ") + pairHint(BtnLeft, BtnRight),
            tr("START ", "開始 ") + pairHint(BtnFireA, BtnStart), tr("BACK ", "戻る ") + buttonHint(BtnFireB)};
        break;
    case watching:
        text(kLeftX, 110, tr("Linked. You are player 2: the host chooses the game.",
                              "接続しました。あなたはプレイヤー2: ホストがゲームを選びます"));
        if (seenAny) drawChoice(150, false);
        hints = {tr("BACK ", "戻る ") + buttonHint(BtnFireB)};
        break;
    case started: break;
    }
    if (!message.empty()) text(kLeftX, 266, message, 0xffc080);
    // The session is tested too, since it is null after a handover or failure.
    if (session && (step == choosing || step == watching))
        text(kLeftX, 288, tr("round trip ", "往復 ") + std::to_string(session->roundTripMs()) + " ms", 0xc0c0c0);
    SetBrightness(224, 224, 224);
    // Above the music caption, which the title lifts over its hint bar.
    for (size_t i = 0; i < hints.size(); ++i) text(32, 316 + 18 * static_cast<int>(i), hints[i]);
    SetBrightness(255, 255, 255);
}
