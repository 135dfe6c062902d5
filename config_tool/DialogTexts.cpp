/*
 * Holds the two text tables and decides which language applies. readLanguage takes the word in the
 * language file and falls back on the locale variables; writeLanguage stores the choice in the
 * form that readLanguage accepts.
 */
#include "DialogTexts.hpp"

#include "AtomicFile.hpp"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace qtrcfg {

namespace {

// The strings fill DialogTexts by position. Nearly all members are plain char pointers, so two
// swapped lines would still compile and show the wrong text.
const DialogTexts kJapanese = {
    "VeilmoorCogsaga 設定",
    "キャンセル",
    "OK",
    {"画面描画", "操作系"},
    {"グラフィックの設定", "操作系の設定"},
    "ウィンドウモード(&W)",
    "ウィンドウモードで起動します。フルスクリーンの方が画面のちらつきは少なくなります。",
    "画面描画にタイマー描画を使う(&T)",
    "描画タイミングをモニタではなくタイマーでとります。FPSが60を極端に超える場合に"
    "お試しください。ただし画面がちらつきやすくなります。",
    "画面モードをフルカラー(32ビット)にする(&F)",
    "当然、32ビットモードの方が画面はきれいです。特に理由が無い限りチェック推奨。",
    "1Pのキーボード配置をGlasswillow互換にする(&K)",
    "チェックを入れるとキーボード配置がGlasswillow互換になります。"
    "ただしキーボードでの2人同時プレイができません。",
    "※ゲームパッドの設定はゲーム起動後の「環境設定」にて設定ください。",
    "言語 / Language",
};

// An & marks the FLTK shortcut letter. W, T, F and K match the Japanese table, so shortcuts stay
// the same when the language changes.
const DialogTexts kEnglish = {
    "VeilmoorCogsaga Settings",
    "Cancel",
    "OK",
    {"Display", "Controls"},
    {"Graphics", "Controls"},
    "&Window mode",
    "Starts in a window. Full screen flickers less.",
    "Pace frames with a &timer",
    "Times each frame with a timer instead of the monitor. Try this if the frame rate goes far "
    "above 60; the picture may flicker more.",
    "&Full colour (32-bit) display",
    "32-bit colour looks better. Recommended unless you have a reason not to.",
    "Glasswillow layout for player 1's &keys",
    "Player 1 gets the Glasswillow-compatible keyboard layout. Two players can then no longer "
    "share the keyboard.",
    "* Set up gamepads in the game's Configuration screen once it is running.",
    "Language / 言語",
};

Language localeLanguage()
{
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v || !*v)
            continue;
        // The first variable that is not empty decides alone: LC_ALL=C gives English even when
        // LANG is ja_JP.UTF-8.
        return v[0] == 'j' && v[1] == 'a' ? Language::Japanese : Language::English;
    }
    return Language::English;
}

} // namespace

const DialogTexts& dialogTexts(Language language)
{
    return language == Language::Japanese ? kJapanese : kEnglish;
}

Language readLanguage(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string word;
    if (in) {
        char c;
        // Up to three characters are taken so that a longer word such as "jab" fails the
        // comparison instead of passing as "ja".
        while (word.size() < 3 && in.get(c) && c != '\n' && c != '\r')
            word += c;
    }
    if (word == "ja")
        return Language::Japanese;
    if (word == "en")
        return Language::English;
    return localeLanguage();
}

Result writeLanguage(const std::filesystem::path& file, Language language)
{
    const std::string text = language == Language::Japanese ? "ja\n" : "en\n";
    return replaceFileAtomically(file, [&](int fd) -> std::string {
        return writeAll(fd, text.data(), text.size()) ? "" : errnoMessage(file.string(), errno);
    });
}

} // namespace qtrcfg
