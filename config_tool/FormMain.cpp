/*
 * Builds the settings dialog from FLTK widgets and ties it to a FormMainLogic, which holds the
 * state. The constructor places the widgets and fills in the texts, showState copies the logic's
 * values into them, and show puts the window on screen. The callbacks receive the form as their
 * user pointer, pass the change on to the logic and refresh what depends on it. OK, Cancel and the
 * close box end in finish, which records the outcome and hides the window.
 */
#include "FormMain.hpp"

#include "GroupFrame.hpp"
#include "WrapLabel.hpp"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_ask.H>
#include <FL/x.H>
#include <X11/Xatom.h>

namespace qtrcfg {

namespace {

// The form is measured in twips; at 96 dots per inch 15 make a pixel.
constexpr int px(int twips)
{
    // Integer division: the 6135 by 4695 twips of the window become 409 by 313 pixels.
    return twips / 15;
}

constexpr int kFontSize = 12;

// Frame children are placed relative to their frame; FLTK wants window
// coordinates.
constexpr int kFrameX = px(1440);
// The frame starts at pixel 96, 8, so a child at 120, 360 twips inside it lands at 104, 32 in the
// window.
constexpr int kFrameY = px(120);

// Tells the window manager this is a dialog: no task-bar entry, a fixed
// border with a title and a close box but no minimise or maximise box.
void markAsDialog(Fl_Window& window)
{
    // fl_xid gives 0 until the window has been shown, so this must run after show() or it does
    // nothing.
    Window xid = fl_xid(&window);
    if (!xid || !fl_display)
        return;
    auto atom = [](const char* name) { return XInternAtom(fl_display, name, False); };
    Atom type = atom("_NET_WM_WINDOW_TYPE_DIALOG");
    // Format 32 makes Xlib read an array of long, even where long has 64 bits. Atom is an unsigned
    // long and fits; a 32-bit integer type would not.
    XChangeProperty(fl_display, xid, atom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(&type), 1);
    Atom skip = atom("_NET_WM_STATE_SKIP_TASKBAR");
    XChangeProperty(fl_display, xid, atom("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(&skip), 1);
    // Motif hints: flags (functions, decorations), functions (move, close),
    // decorations (border, title, window menu), input mode, status.
    long motif[5] = {1 | 2, 4 | 32, 2 | 8 | 16, 0, 0};
    Atom motifAtom = atom("_MOTIF_WM_HINTS");
    XChangeProperty(fl_display, xid, motifAtom, motifAtom, 32, PropModeReplace,
        reinterpret_cast<unsigned char*>(motif), 5);
    XFlush(fl_display);
}

} // namespace

void setUpFonts()
{
    // With Xft the first character of a face name is its style; ' ' is plain.
    Fl::set_font(FL_HELVETICA, " IPAGothic");
    // Widgets copy this size when they are constructed, so a later change would not reach those
    // already built.
    FL_NORMAL_SIZE = kFontSize;
    Fl_Tooltip::font(FL_HELVETICA);
    Fl_Tooltip::size(kFontSize);
    fl_message_font(FL_HELVETICA, kFontSize);
}

// The form keeps a reference to the logic, which must therefore outlive it.
FormMain::FormMain(FormMainLogic& logic) : logic_(logic)
{
    // Constructing the window makes it the current FLTK group, so the widgets created before its
    // end() become its children. It deletes them along with itself; the raw pointers in the class
    // own nothing and must not be deleted.
    window_ = std::make_unique<Fl_Double_Window>(px(6135), px(4695), "VeilmoorCogsaga 設定");
    formMain = window_.get();
    formMain->xclass("qtr_config");
    // No position of our own: the window manager places it. Without a
    // resizable widget FLTK fixes the size.
    formMain->callback(onCancel, this);

    commandCancel = new Fl_Button(px(4680), px(4080), px(1215), px(375), "キャンセル");
    commandCancel->callback(onCancel, this);
    commandOK = new Fl_Button(px(3360), px(4080), px(1215), px(375), "OK");
    commandOK->callback(onOK, this);

    listSelecter = new Fl_Hold_Browser(px(120), px(240), px(1215), px(3660));
    listSelecter->textsize(kFontSize);
    listSelecter->add("画面描画");
    listSelecter->add("操作系");
    listSelecter->callback(onList, this);
    // NOT_CHANGED also reports clicks that leave the selection as it was, so onList can put the
    // highlight back each time.
    listSelecter->when(FL_WHEN_CHANGED | FL_WHEN_NOT_CHANGED);

    // The language line, under the page list beside the buttons; each
    // language by its own name.
    choiceLanguage = new Fl_Choice(px(1590), px(4080), px(1500), px(375));
    choiceLanguage->align(FL_ALIGN_LEFT);
    choiceLanguage->add("English");
    choiceLanguage->add("日本語");
    choiceLanguage->callback(onLanguage, this);

    const int frameW = px(4455);
    const int frameH = px(3855);
    frames[0] = new GroupFrame(kFrameX, kFrameY, frameW, frameH, "グラフィックの設定");
    checkWinMode = new Fl_Check_Button(kFrameX + px(120), kFrameY + px(360), px(2655), px(255),
        "ウィンドウモード(&W)");
    checkWinMode->tooltip("ウィンドウモードで起動します。フルスクリーンの方が画面のちらつきは少なくなります。");
    checkTimerMethod = new Fl_Check_Button(kFrameX + px(120), kFrameY + px(720), px(3375), px(255),
        "画面描画にタイマー描画を使う(&T)");
    checkTimerMethod->tooltip("描画タイミングをモニタではなくタイマーでとります。FPSが60を極端に超える場合に"
                              "お試しください。ただし画面がちらつきやすくなります。");
    check32bpp = new Fl_Check_Button(kFrameX + px(120), kFrameY + px(1080), px(3615), px(255),
        "画面モードをフルカラー(32ビット)にする(&F)");
    check32bpp->tooltip("当然、32ビットモードの方が画面はきれいです。特に理由が無い限りチェック推奨。");
    frames[0]->end();

    // Both frames cover the same rectangle, so only one may be visible. The second starts hidden,
    // which matches the logic's initial entry 0.
    frames[1] = new GroupFrame(kFrameX, kFrameY, frameW, frameH, "操作系の設定");
    checkKeyKXCompat = new Fl_Check_Button(kFrameX + px(120), kFrameY + px(480), px(4215), px(255),
        "1Pのキーボード配置をGlasswillow互換にする(&K)");
    checkKeyKXCompat->tooltip("チェックを入れるとキーボード配置がGlasswillow互換になります。"
                              "ただしキーボードでの2人同時プレイができません。");
    label1 = new WrapLabel(kFrameX + px(120), kFrameY + px(3360), px(4215), px(375),
        "※ゲームパッドの設定はゲーム起動後の「環境設定」にて設定ください。");
    frames[1]->end();
    frames[1]->hide();

    for (Fl_Check_Button* box : {checkWinMode, checkTimerMethod, check32bpp, checkKeyKXCompat})
        box->callback(onCheck, this);

    formMain->end();
    // Replaces the literals above with the texts of the logic's current language, and gives the
    // language choice its label.
    applyTexts();
}

void FormMain::applyTexts()
{
    const DialogTexts& t = dialogTexts(logic_.language);
    formMain->copy_label(t.caption);
    // label() and tooltip() store the pointer without copying the text. That works here because
    // the tables in DialogTexts.cpp are static; a temporary string would be left dangling.
    commandCancel->label(t.cancel);
    commandOK->label(t.ok);
    for (int i = 0; i < kPageCount; ++i) {
        // Browser lines count from 1, pages from 0.
        listSelecter->text(i + 1, t.pages[i]);
        frames[static_cast<std::size_t>(i)]->label(t.frames[i]);
    }
    checkWinMode->label(t.winMode);
    checkWinMode->tooltip(t.winModeTip);
    checkTimerMethod->label(t.timer);
    checkTimerMethod->tooltip(t.timerTip);
    check32bpp->label(t.color32);
    check32bpp->tooltip(t.color32Tip);
    checkKeyKXCompat->label(t.keyCompat);
    checkKeyKXCompat->tooltip(t.keyCompatTip);
    label1->label(t.padNote);
    choiceLanguage->label(t.language);
    // The index follows the order of the add() calls in the constructor: 0 is English, 1 is
    // Japanese. Setting it from code runs no callback, so this does not loop back into onLanguage.
    choiceLanguage->value(logic_.language == Language::Japanese ? 1 : 0);
    formMain->redraw();
}

void FormMain::onLanguage(Fl_Widget*, void* self)
{
    auto* form = static_cast<FormMain*>(self);
    form->logic_.language = form->choiceLanguage->value() == 1 ? Language::Japanese : Language::English;
    form->applyTexts();
}

FormMain::~FormMain() = default;

// A value outside the enum gives a null pointer.
Fl_Check_Button* FormMain::checkBox(CheckBox box) const
{
    switch (box) {
    case CheckWinMode: return checkWinMode;
    case CheckTimerMethod: return checkTimerMethod;
    case CheckKeyKXCompat: return checkKeyKXCompat;
    case Check32bpp: return check32bpp;
    }
    return nullptr;
}

// The constructor does not copy the check states, so this has to run after the logic has loaded
// its file; until then the boxes do not reflect it.
void FormMain::showState()
{
    for (int i = 0; i < kCheckBoxCount; ++i) {
        const auto box = static_cast<CheckBox>(i);
        checkBox(box)->value(logic_.checked(box) ? 1 : 0);
    }
    listSelecter->select(logic_.selectedEntry() + 1);
    applyTexts();
    showPages();
}

void FormMain::show()
{
    formMain->show();
    markAsDialog(*formMain);
    // Start on the page list, so the arrow keys switch pages at once.
    listSelecter->take_focus();
}

void FormMain::showPages()
{
    for (int i = 0; i < kPageCount; ++i) {
        GroupFrame* frame = frames[static_cast<std::size_t>(i)];
        if (logic_.frameVisible(i))
            frame->show();
        else
            frame->hide();
    }
}

void FormMain::onCheck(Fl_Widget* widget, void* self)
{
    auto* form = static_cast<FormMain*>(self);
    // One callback serves all four boxes, and the sender is found by comparing pointers. The new
    // state goes only to the logic; the file changes when OK is pressed.
    for (int i = 0; i < kCheckBoxCount; ++i) {
        const auto box = static_cast<CheckBox>(i);
        if (form->checkBox(box) == widget)
            form->logic_.setChecked(box, form->checkBox(box)->value() != 0);
    }
}

void FormMain::onList(Fl_Widget*, void* self)
{
    auto* form = static_cast<FormMain*>(self);
    const int line = form->listSelecter->value();
    // A click below the entries clears the selection; keep the page shown.
    if (line >= 1)
        form->logic_.listClick(line - 1);
    form->listSelecter->select(form->logic_.selectedEntry() + 1);
    form->showPages();
}

void FormMain::onOK(Fl_Widget*, void* self)
{
    auto* form = static_cast<FormMain*>(self);
    Result saved = form->logic_.commandOK();
    if (saved) {
        form->finish(Outcome::Ok);
    } else {
        // The message is copied because the Result ends with this function, while error() is read
        // after the dialog has closed. A failed save closes the window too.
        form->error_ = saved.message;
        form->finish(Outcome::Failed);
    }
}

// Serves the button and the window itself; FLTK sends both the close box and the Escape key to the
// window's callback.
void FormMain::onCancel(Fl_Widget*, void* self)
{
    static_cast<FormMain*>(self)->finish(Outcome::Cancelled);
}

void FormMain::finish(Outcome outcome)
{
    // Set before hiding, so that code which sees the window gone finds the final outcome and not
    // Open.
    outcome_ = outcome;
    formMain->hide();
}

} // namespace qtrcfg
