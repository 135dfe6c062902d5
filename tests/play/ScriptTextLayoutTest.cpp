// Every text the scripts show, in English and in Japanese, drawn where it
// shows with the real fonts: talk lines stay inside the text box, captions
// and music captions on the field, nothing over anything else, and the
// fonts have a glyph for every character.

#include "play/PlayTestSupport.h"

#include "platform/Kit.h"
#include "platform/KitTesting.h"
#include "play/TalkEvent.h"
#include "shell/CommonAssets.h"
#include "shell/MusicPlayer.h"
#include "shell/ScriptText.h"
#include "support/Pixels.h"
#include "support/TempDir.h"
#include "support/TextLayout.h"
#include "world/TextSprite.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr Panel kField{0, 0, 384, 480};
constexpr Panel kTextBox{32, 368, 352, 432};
// The bottom edge here, 368, is the top edge of kTextBox, so a caption that stays inside this
// panel cannot run into the talk lines.
constexpr Panel kCaptions{0, 300, 384, 368}; // above the text box

// px is built before SetUp and destroyed after TearDown, so it outlives the fonts made and deleted
// in between.
class ScriptTextLayout : public PlayTest {
protected:
    void SetUp() override
    {
        PlayTest::SetUp();
        ASSERT_TRUE(px.started);
        uiFont15 = FontCreate("ＭＳ ゴシック", 15, -1, 2);
        uiFont12 = FontCreate("ＭＳ ゴシック", 12, 1, 0);
        ASSERT_NE(uiFont15, -1);
        startStage("talk.lua");
        for (const auto& [english, japanese] :
            parseScriptTexts(readText(std::string(QTR_SOURCE_DIR) + "/data/" + kJapaneseTextsFile)).japanese) {
            texts.push_back(english);
            texts.push_back(japanese);
        }
        // An empty catalogue would let the loops over texts pass without checking anything.
        ASSERT_FALSE(texts.empty());
    }
    void TearDown() override
    {
        FontDelete(uiFont15);
        FontDelete(uiFont12);
        // Back to -1, the no-font value, so that nothing reading them later uses a deleted handle.
        uiFont15 = uiFont12 = -1;
        PlayTest::TearDown();
    }
    static void expectInside(const std::vector<TextBox>& boxes, const Panel& panel, size_t count)
    {
        // The count matters beside the layout check: text that draws nothing has no box out of
        // place.
        EXPECT_EQ(boxes.size(), count);
        for (const std::string& fault : textLayoutFaults(boxes, panel)) ADD_FAILURE() << fault;
    }

    Pixels px;
    std::vector<std::string> texts; // every catalogue entry, English and Japanese
};

TEST_F(ScriptTextLayout, TalkLinesAndCaptionsInBothLanguages)
{
    TalkEvent* talk = createTalkEvent(*task->script, "none", false);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        // The same text goes in twice, so each entry is tried both as first and as second line.
        talk->say(text.c_str(), text.c_str(), ColorOf(255, 255, 255), ColorOf(255, 255, 255));
        talk->showCaption(text.c_str(), text.c_str());
        // No update runs before the draws, so full alpha is set by hand and the result does not
        // depend on what say and showCaption leave.
        for (TextSprite* line : {talk->textLine1.get(), talk->textLine2.get(), talk->captionLine1.get(),
                 talk->captionLine2.get()})
            line->alpha = 255;
        {
            // This recording ends with its block, before the captions start their own, so neither
            // count of four takes in the other's boxes.
            TextBoxRecording rec;
            talk->textLine1->draw();
            talk->textLine2->draw();
            expectInside(rec.boxes, kTextBox, 4); // two lines and their shadows
        }
        TextBoxRecording rec;
        talk->captionLine1->draw();
        talk->captionLine2->draw();
        expectInside(rec.boxes, kCaptions, 4);
    }
    // The checks in the loop record failures without returning, so the delete is reached even when
    // a text does not fit.
    delete talk;
}

TEST_F(ScriptTextLayout, MusicCaptionsInBothLanguages)
{
    MusicPlayer music;
    music.font = uiFont15;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        music.playMusic(true, "bgm/none.ogg", text.c_str(), text.c_str());
        TextBoxRecording rec;
        music.draw();
        expectInside(rec.boxes, kField, 4);
    }
    music.close();
}

TEST_F(ScriptTextLayout, TheFontsHaveEveryCharacter)
{
    const int caption = FontCreate("ＭＳ Ｐゴシック", 14, -1, 2);
    // The result is the string of missing characters, so an empty one means the font covers the
    // whole text.
    for (const std::string& text : texts)
        for (int font : {uiFont15, uiFont12, caption})
            EXPECT_EQ(GlyphsMissingFromFont(text.c_str(), font), "") << text;
    // Without a font both characters come back, the three-byte one whole, which shows the function
    // can report a miss.
    EXPECT_EQ(GlyphsMissingFromFont("a\xE2\x98\x83", -1), "a\xE2\x98\x83") << "no font: nothing is drawn";
    FontDelete(caption);
}

} // namespace
