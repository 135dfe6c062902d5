// The dialog's widgets on a real (virtual) X display. Run through
// tests/support/run_with_xvfb.sh; without a display every test is skipped.
// GoogleTest first: the X headers define macros (None, Bool) it would trip on.
#include <gtest/gtest.h>

#include "FormMain.hpp"
#include "GroupFrame.hpp"
#include "Screenshot.hpp"
#include "TempDir.hpp"
#include "WrapLabel.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/x.H>

#include <cstdlib>
#include <cstring>

namespace qtrcfg::test {
namespace {

// The connection is tried once per process and the answer kept in a static, so later tests neither
// reconnect nor set up the fonts again.
bool openDisplay()
{
    static const bool opened = [] {
        const char* name = std::getenv("DISPLAY");
        // FLTK ends the program when it cannot open a display by itself. Opening the connection
        // with Xlib first lets a failure become a skipped test.
        Display* display = (name && *name) ? XOpenDisplay(nullptr) : nullptr;
        if (!display)
            return false;
        // FLTK takes over the open connection instead of making its own. This and the fonts must
        // be done before the first form is built.
        fl_open_display(display);
        setUpFonts();
        return true;
    }();
    return opened;
}

// Runs the event loop a few short rounds, so that mapping and drawing the window are handled.
// XSync then waits until the server has worked through the requests, which a screenshot depends
// on.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        Fl::wait(0.02);
        Fl::flush();
    }
    XSync(fl_display, False);
}

// A left click in the middle of a widget, through FLTK's event dispatch, so
// the layout decides which widget gets it.
void click(Fl_Window& window, Fl_Widget& widget)
{
    // Widget positions are relative to the window, also for widgets inside a group, so the frame's
    // offset must not be added. Only the root position needs the window's own.
    Fl::e_x = widget.x() + widget.w() / 2;
    Fl::e_y = widget.y() + widget.h() / 2;
    Fl::e_x_root = window.x() + Fl::e_x;
    Fl::e_y_root = window.y() + Fl::e_y;
    Fl::e_keysym = FL_Button + 1;
    Fl::e_clicks = 0;
    Fl::e_is_click = 1;
    Fl::e_state = FL_BUTTON1;
    // The move comes first so that FLTK knows which widget is under the pointer, as it would with
    // a real mouse. The button bit is cleared before the release because the button is up by then.
    Fl::handle(FL_MOVE, &window);
    Fl::handle(FL_PUSH, &window);
    Fl::e_state = 0;
    Fl::handle(FL_RELEASE, &window);
}

// Alt and a letter, as typed.
void altKey(Fl_Window& window, char letter)
{
    // Fl::e_text stores only the pointer, so the text is static and outlives this call.
    static char text[2];
    text[0] = letter;
    text[1] = '\0';
    Fl::e_keysym = letter;
    Fl::e_text = text;
    Fl::e_length = 1;
    Fl::e_state = FL_ALT;
    // A key that the focused widget does not take is offered on as a shortcut, which is how it
    // reaches the letters marked with & in the labels.
    Fl::handle(FL_KEYBOARD, &window);
    Fl::e_state = 0;
}

// Builds a real dialog on top of a real FormMainLogic and temporary files. Tests call open()
// first, act through clicks, keys or callbacks, then compare the widgets and the files. Without a
// display SetUp() skips the test, so no widget is ever created.
class FormMainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!openDisplay())
            GTEST_SKIP() << "no X display";
    }

    // Opens the dialog as the program does, on the given file content.
    void open(const Bytes* content, const char* languageFile = "ja\n")
    {
        // With no content given the file is left as it is. In a new directory that means
        // formLoad() creates it with the tool's defaults.
        if (content)
            writeBytes(cfg(), *content);
        // The dialog's own (Japanese) texts unless a test asks otherwise.
        if (languageFile)
            writeBytes(dir / "lang.cfg", Bytes(languageFile, languageFile + std::strlen(languageFile)));
        // The logic must be loaded before the form is built on it, since the form takes its state
        // and its language from there.
        logic = std::make_unique<FormMainLogic>(cfg());
        ASSERT_TRUE(logic->formLoad(nullptr));
        form = std::make_unique<FormMain>(*logic);
        form->showState();
        form->show();
        settle();
    }

    std::filesystem::path cfg() const { return dir / "qtr.cfg"; }

    // Members are destroyed in reverse order: the form goes first, then the logic it was built on,
    // then the directory.
    TempDir dir;
    std::unique_ptr<FormMainLogic> logic;
    std::unique_ptr<FormMain> form;
};

// A null label or tooltip means that the text is not compared, not that it must be absent.
struct Placement {
    const char* name;
    Fl_Widget* widget;
    int x, y, w, h;
    const char* label;
    const char* tooltip;
};

TEST_F(FormMainTest, ControlsSitWhereTheTwipsPutThemWithTheirTexts)
{
    open(nullptr);
    FormMain& f = *form;
    EXPECT_EQ(f.formMain->w(), 409);
    EXPECT_EQ(f.formMain->h(), 313);
    EXPECT_STREQ(f.formMain->label(), "VeilmoorCogsaga 設定");

    // Frame contents are at the frame's (96, 8) plus their own offsets.
    const Placement placements[] = {
        {"CommandCancel", f.commandCancel, 312, 272, 81, 25, "キャンセル", nullptr},
        {"CommandOK", f.commandOK, 224, 272, 81, 25, "OK", nullptr},
        {"ListSelecter", f.listSelecter, 8, 16, 81, 244, nullptr, nullptr},
        {"Frames(0)", f.frames[0], 96, 8, 297, 257, "グラフィックの設定", nullptr},
        {"Frames(1)", f.frames[1], 96, 8, 297, 257, "操作系の設定", nullptr},
        {"CheckWinMode", f.checkWinMode, 104, 32, 177, 17, "ウィンドウモード(&W)",
            "ウィンドウモードで起動します。フルスクリーンの方が画面のちらつきは少なくなります。"},
        {"CheckTimerMethod", f.checkTimerMethod, 104, 56, 225, 17, "画面描画にタイマー描画を使う(&T)",
            "描画タイミングをモニタではなくタイマーでとります。FPSが60を極端に超える場合にお試しください。"
            "ただし画面がちらつきやすくなります。"},
        {"Check32bpp", f.check32bpp, 104, 80, 241, 17, "画面モードをフルカラー(32ビット)にする(&F)",
            "当然、32ビットモードの方が画面はきれいです。特に理由が無い限りチェック推奨。"},
        {"CheckKeyKXCompat", f.checkKeyKXCompat, 104, 40, 281, 17,
            "1Pのキーボード配置をGlasswillow互換にする(&K)",
            "チェックを入れるとキーボード配置がGlasswillow互換になります。ただしキーボードでの2人同時プレイができません。"},
        {"Label1", f.label1, 104, 232, 281, 25,
            "※ゲームパッドの設定はゲーム起動後の「環境設定」にて設定ください。", nullptr},
    };
    // The positions are relative to the window: the window mode box at (104, 32) is the frame's
    // (96, 8) plus (8, 24).
    for (const Placement& p : placements) {
        SCOPED_TRACE(p.name);
        // Stops here on a null widget, since every line below uses it.
        ASSERT_NE(p.widget, nullptr);
        EXPECT_EQ(p.widget->x(), p.x);
        EXPECT_EQ(p.widget->y(), p.y);
        EXPECT_EQ(p.widget->w(), p.w);
        EXPECT_EQ(p.widget->h(), p.h);
        if (p.label) {
            EXPECT_STREQ(p.widget->label(), p.label);
        }
        if (p.tooltip) {
            EXPECT_STREQ(p.widget->tooltip(), p.tooltip);
        }
    }
    ASSERT_EQ(f.listSelecter->size(), 2);
    EXPECT_STREQ(f.listSelecter->text(1), "画面描画");
    EXPECT_STREQ(f.listSelecter->text(2), "操作系");

    // The parent decides which page shows a box: hiding a frame hides its children and also cuts
    // them off from clicks and shortcuts.
    EXPECT_EQ(f.checkWinMode->parent(), f.frames[0]);
    EXPECT_EQ(f.checkTimerMethod->parent(), f.frames[0]);
    EXPECT_EQ(f.check32bpp->parent(), f.frames[0]);
    EXPECT_EQ(f.checkKeyKXCompat->parent(), f.frames[1]);
    EXPECT_EQ(f.label1->parent(), f.frames[1]);
}

TEST_F(FormMainTest, TheListSwitchesBetweenTheTwoFrames)
{
    open(nullptr);
    EXPECT_EQ(form->listSelecter->value(), 1);
    EXPECT_TRUE(form->frames[0]->visible());
    EXPECT_FALSE(form->frames[1]->visible());

    // select() does not run the callback when called from code, so the test runs it as a user's
    // click would.
    form->listSelecter->select(2);
    form->listSelecter->do_callback();
    EXPECT_FALSE(form->frames[0]->visible());
    EXPECT_TRUE(form->frames[1]->visible());

    // Losing the selection (a click below the entries) keeps the page.
    form->listSelecter->deselect();
    form->listSelecter->do_callback();
    EXPECT_EQ(form->listSelecter->value(), 2);
    EXPECT_TRUE(form->frames[1]->visible());
}

TEST_F(FormMainTest, TickingABoxAndPressingOkWritesItsByteAndCloses)
{
    const Bytes before = gameWritten();
    open(&before);
    EXPECT_EQ(form->checkWinMode->value(), 0);
    EXPECT_EQ(form->check32bpp->value(), 1);

    // The click travels through the window, so it also fails if another widget covers the box.
    click(*form->formMain, *form->checkWinMode);
    EXPECT_EQ(form->checkWinMode->value(), 1);
    EXPECT_EQ(readBytes(cfg()), before) << "nothing is written before OK";
    click(*form->formMain, *form->commandOK);

    EXPECT_EQ(form->outcome(), FormMain::Outcome::Ok);
    EXPECT_FALSE(form->formMain->shown());
    Bytes expected = before;
    expected[0] = 1;
    EXPECT_EQ(readBytes(cfg()), expected);
}

TEST_F(FormMainTest, CancelAndClosingTheWindowWriteNothing)
{
    const Bytes before = gameWritten();
    // open() runs again for the second way out, which restores the file and builds a new logic and
    // form with a fresh outcome.
    for (bool byCloseBox : {false, true}) {
        SCOPED_TRACE(byCloseBox ? "close box" : "Cancel");
        open(&before);
        // The time is compared as well as the bytes, because writing the same bytes again would
        // not show in the content.
        const auto written = std::filesystem::last_write_time(cfg());
        // Two boxes are changed first, so there is something that a wrong save would write.
        click(*form->formMain, *form->checkTimerMethod);
        click(*form->formMain, *form->check32bpp);
        if (byCloseBox)
            form->formMain->do_callback(); // what the window manager's close does
        else
            click(*form->formMain, *form->commandCancel);
        EXPECT_EQ(form->outcome(), FormMain::Outcome::Cancelled);
        EXPECT_FALSE(form->formMain->shown());
        EXPECT_EQ(readBytes(cfg()), before);
        EXPECT_EQ(std::filesystem::last_write_time(cfg()), written);
    }
}

TEST_F(FormMainTest, AcceleratorLettersToggleTheBoxesOfTheShownPage)
{
    open(nullptr);
    altKey(*form->formMain, 'w');
    altKey(*form->formMain, 'f');
    EXPECT_EQ(form->checkWinMode->value(), 1);
    EXPECT_EQ(form->check32bpp->value(), 1);
    // FLTK offers shortcuts only to visible widgets, so the letter does nothing until the second
    // page is shown.
    altKey(*form->formMain, 'k');
    EXPECT_EQ(form->checkKeyKXCompat->value(), 0) << "its page is hidden";

    form->listSelecter->select(2);
    form->listSelecter->do_callback();
    altKey(*form->formMain, 'k');
    EXPECT_EQ(form->checkKeyKXCompat->value(), 1);

    click(*form->formMain, *form->commandOK);
    // OK saves the boxes of both pages, including the two on the page now hidden. Byte 1 was never
    // toggled and keeps its default.
    Bytes expected = toolDefaults();
    expected[0] = 1;
    expected[2] = 1;
    expected[3] = 1;
    EXPECT_EQ(readBytes(cfg()), expected);
}

TEST_F(FormMainTest, OkThatCannotWriteEndsWithTheError)
{
    open(nullptr);
    // The file is swapped for a directory after loading, so the dialog opens normally and only OK
    // fails.
    std::filesystem::remove(cfg());
    std::filesystem::create_directory(cfg());
    click(*form->formMain, *form->commandOK);
    EXPECT_EQ(form->outcome(), FormMain::Outcome::Failed);
    EXPECT_NE(form->error().find("qtr.cfg"), std::string::npos) << form->error();
}

TEST_F(FormMainTest, TheLanguageLineSwitchesEveryTextAndOkKeepsIt)
{
    open(nullptr, "en\n");
    EXPECT_STREQ(form->formMain->label(), "VeilmoorCogsaga Settings");
    EXPECT_STREQ(form->checkWinMode->label(), "&Window mode");
    EXPECT_STREQ(form->listSelecter->text(2), "Controls");
    // Entry 0 is English and entry 1 is Japanese, which the switch below uses.
    EXPECT_EQ(form->choiceLanguage->value(), 0);
    // The English accelerators are the same letters.
    altKey(*form->formMain, 'w');
    EXPECT_EQ(form->checkWinMode->value(), 1);

    // The English note breaks between words.
    const std::vector<std::string> lines = form->label1->wrappedLines(form->label1->w());
    // With a single line the checks on the break would prove nothing.
    ASSERT_GE(lines.size(), 2u);
    std::string joined;
    for (const std::string& line : lines) {
        // Each break swallows one space, so putting a single space back between the lines must
        // give the label again, with no word lost or split.
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.front(), ' ');
        joined += (joined.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(joined, form->label1->label());

    // Setting the value does not run the callback either. After the callback the texts change at
    // once, but the choice reaches lang.cfg only through OK.
    form->choiceLanguage->value(1);
    form->choiceLanguage->do_callback();
    EXPECT_STREQ(form->formMain->label(), "VeilmoorCogsaga 設定");
    EXPECT_STREQ(form->commandCancel->label(), "キャンセル");
    EXPECT_STREQ(form->label1->label(), "※ゲームパッドの設定はゲーム起動後の「環境設定」にて設定ください。");
    EXPECT_EQ(readBytes(dir / "lang.cfg"), (Bytes{'e', 'n', '\n'})) << "nothing written before OK";
    click(*form->formMain, *form->commandOK);
    EXPECT_EQ(form->outcome(), FormMain::Outcome::Ok);
    EXPECT_EQ(readBytes(dir / "lang.cfg"), (Bytes{'j', 'a', '\n'}));
    EXPECT_EQ(readBytes(cfg()).size(), 32u) << "qtr.cfg keeps its 32 bytes";
}

TEST_F(FormMainTest, TheNoteWrapsIntoTwoLinesThatAreDrawn)
{
    open(nullptr);
    std::vector<std::string> lines = form->label1->wrappedLines(form->label1->w());
    ASSERT_EQ(lines.size(), 2u);
    // Japanese text breaks without a space, so here the lines are joined directly.
    EXPECT_EQ(lines[0] + lines[1], form->label1->label());
    // With a start position of 0, rfind() can match only at the beginning of the line, so any
    // other result means the line does not start with the bracket.
    EXPECT_NE(lines[1].rfind("」", 0), 0u) << "no line starts with a closing bracket";

    // The label is on the second page, which has to be shown and drawn before the window is
    // captured.
    form->listSelecter->select(2);
    form->listSelecter->do_callback();
    settle();
    RgbImage shot = captureWindow(*form->formMain);
    ASSERT_EQ(shot.width, 409);
    // Dark pixels in the upper and the lower half of the label: both lines.
    auto darkIn = [&](int top, int bottom) {
        int dark = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = form->label1->x(); x < form->label1->x() + form->label1->w(); ++x) {
                // Pixels are stored row by row with three bytes each. In a picture 409 wide, x = 1
                // and y = 2 give (2 * 409 + 1) * 3 = 2457.
                const std::size_t at = (static_cast<std::size_t>(y) * shot.width + x) * 3;
                // The three channels add up to 765 for white, so a sum below 200 is near black.
                // The comparison adds 1 or 0 to the count.
                dark += shot.pixels[at] + shot.pixels[at + 1] + shot.pixels[at + 2] < 200;
            }
        return dark;
    };
    const int top = form->label1->y();
    // The label is 25 high, so the halves are 12 and 13 rows: 232 to 243 and 244 to 256.
    const int mid = top + form->label1->h() / 2;
    // Asking for more than 100 dark pixels in each half keeps a few stray ones from passing as a
    // line of text.
    EXPECT_GT(darkIn(top, mid), 100);
    EXPECT_GT(darkIn(mid, top + form->label1->h()), 100);
}

} // namespace
} // namespace qtrcfg::test
