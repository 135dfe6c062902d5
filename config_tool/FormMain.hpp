#pragma once

#include "FormMainLogic.hpp"

#include <array>
#include <memory>
#include <string>

class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Double_Window;
class Fl_Hold_Browser;
class Fl_Widget;

namespace qtrcfg {

class GroupFrame;
class WrapLabel;

// Fonts and sizes for every widget, tooltip and message box of the tool:
// a Japanese face at 12 pixels. Call once before building any widget.
void setUpFonts();

// The dialog's widgets, laid out from the twips of the form (15 to a pixel),
// wired to a FormMainLogic that does the real work.
class FormMain {
public:
    enum class Outcome { Open,
        Ok,
        Cancelled,
        Failed };

    explicit FormMain(FormMainLogic& logic);
    ~FormMain();
    FormMain(const FormMain&) = delete;
    FormMain& operator=(const FormMain&) = delete;

    // Check boxes, the language and the visible page from the logic's
    // current state.
    void showState();
    // Every label and tooltip in the logic's language.
    void applyTexts();
    void show();

    Outcome outcome() const { return outcome_; }
    // The file error that ended the dialog when outcome() is Failed.
    const std::string& error() const { return error_; }

    Fl_Check_Button* checkBox(CheckBox box) const;

    // The widgets, by their names in the form.
    Fl_Double_Window* formMain = nullptr;
    Fl_Button* commandCancel = nullptr;
    Fl_Button* commandOK = nullptr;
    Fl_Hold_Browser* listSelecter = nullptr;
    std::array<GroupFrame*, kPageCount> frames{};
    Fl_Check_Button* checkWinMode = nullptr;
    Fl_Check_Button* checkTimerMethod = nullptr;
    Fl_Check_Button* check32bpp = nullptr;
    Fl_Check_Button* checkKeyKXCompat = nullptr;
    WrapLabel* label1 = nullptr;
    Fl_Choice* choiceLanguage = nullptr;

private:
    static void onCheck(Fl_Widget* widget, void* self);
    static void onList(Fl_Widget* widget, void* self);
    static void onLanguage(Fl_Widget* widget, void* self);
    static void onOK(Fl_Widget* widget, void* self);
    static void onCancel(Fl_Widget* widget, void* self);
    void showPages();
    void finish(Outcome outcome);

    FormMainLogic& logic_;
    std::unique_ptr<Fl_Double_Window> window_;
    Outcome outcome_ = Outcome::Open;
    std::string error_;
};

} // namespace qtrcfg
