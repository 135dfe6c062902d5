// qtr_config: the settings dialog for the game's start-up settings in qtr.cfg.
//
// Started with no arguments it shows the dialog. For tests there is one
// hidden option: `--screenshot-pages DIR` opens the dialog as usual, saves
// DIR/page1.png and DIR/page2.png (the two pages of the list) and
// DIR/tooltip1.png .. tooltip4.png (each check box's tooltip), then closes
// as Cancel would.

#include "FormMain.hpp"
#include "FormMainLogic.hpp"
#include "Screenshot.hpp"
#include "shell/FileLocations.h"

#include <FL/Fl.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Tooltip.H>
#include <FL/fl_ask.H>
#include <FL/x.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

namespace {

using namespace qtrcfg;

constexpr const char* kCaption = "VeilmoorCogsaga 設定";

Display* display = nullptr;

void reportError(const std::string& message)
{
    std::fprintf(stderr, "qtr_config: %s\n", message.c_str());
    if (display) {
        fl_message_title(kCaption);
        fl_alert("%s", message.c_str());
    }
}

// Lets the display catch up: maps, exposes and redraws.
void settle()
{
    for (int i = 0; i < 10; ++i) {
        Fl::wait(0.05);
        Fl::flush();
    }
    XSync(fl_display, False);
}

int takeScreenshots(FormMain& form, const std::filesystem::path& dir)
{
    settle();
    for (int page = 0; page < kPageCount; ++page) {
        form.listSelecter->select(page + 1);
        form.listSelecter->do_callback();
        settle();
        const auto file = dir / ("page" + std::to_string(page + 1) + ".png");
        if (Result s = writePng(file, captureWindow(*form.formMain)); !s) {
            reportError(s.message);
            return 1;
        }
    }
    // Each tooltip in turn, over the page its check box is on.
    Fl_Tooltip::delay(0);
    const int order[kCheckBoxCount] = {CheckWinMode, CheckTimerMethod, Check32bpp, CheckKeyKXCompat};
    for (int n = 0; n < kCheckBoxCount; ++n) {
        const auto box = static_cast<CheckBox>(order[n]);
        const int page = box == CheckKeyKXCompat ? 1 : 0;
        form.listSelecter->select(page + 1);
        form.listSelecter->do_callback();
        settle();
        Fl_Check_Button* widget = form.checkBox(box);
        // The tooltip is placed at the pointer's x.
        Fl::e_x_root = form.formMain->x() + widget->x() + 16;
        Fl::e_y_root = form.formMain->y() + widget->y() + widget->h() / 2;
        Fl_Tooltip::enter_area(widget, 0, 0, widget->w(), widget->h(), widget->tooltip());
        settle();
        const int x = form.formMain->x();
        const int y = form.formMain->y();
        const int w = std::min(Fl::w() - x, 900);
        const int h = std::min(Fl::h() - y, form.formMain->h());
        const auto file = dir / ("tooltip" + std::to_string(n + 1) + ".png");
        if (Result s = writePng(file, captureScreen(x, y, w, h)); !s) {
            reportError(s.message);
            return 1;
        }
        Fl_Tooltip::exit(widget);
    }
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: qtr_config\n");
    return 2;
}

// The dialog works in the game's save folder, chosen by the game's own
// rule, or it would edit a qtr.cfg the game never reads.
std::string enterSaveFolder()
{
    const FileLocations where = chooseFileLocations(currentLocationInputs());
    if (!where.error.empty())
        return where.error;
    if (std::string error = prepareSaveFolder(where.save); !error.empty())
        return error;
    std::error_code ec;
    std::filesystem::current_path(where.save, ec);
    return ec ? "cannot enter " + where.save.string() + ": " + ec.message() : "";
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<std::filesystem::path> screenshotDir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot-pages") == 0 && i + 1 < argc)
            screenshotDir = std::filesystem::absolute(argv[++i]);
        else
            return usage();
    }
    const std::string folderError = enterSaveFolder();

    // Errors go to a message box when there is a display, to stderr always.
    if (const char* name = std::getenv("DISPLAY"); name && *name)
        display = XOpenDisplay(nullptr);
    if (display)
        fl_open_display(display);
    setUpFonts();
    if (!folderError.empty()) {
        reportError(folderError);
        return 1;
    }

    FormMainLogic logic(kConfigFileName);
    std::optional<RegistryStore> registry;
    if (auto location = RegistryStore::defaultLocation(); !location.empty())
        registry.emplace(location);
    Result loaded = logic.formLoad(registry ? &*registry : nullptr);
    if (!logic.registryWarning.empty())
        std::fprintf(stderr, "qtr_config: %s\n", logic.registryWarning.c_str());
    if (!loaded) {
        reportError(loaded.message);
        return 1;
    }
    if (!display) {
        std::fprintf(stderr, "qtr_config: cannot open the display; the dialog needs one\n");
        return 1;
    }

    FormMain form(logic);
    form.showState();
    form.show();
    if (screenshotDir)
        return takeScreenshots(form, *screenshotDir);
    // Until OK, Cancel or the close box; a tooltip still up does not count.
    while (form.outcome() == FormMain::Outcome::Open && form.formMain->shown())
        Fl::wait();
    if (form.outcome() == FormMain::Outcome::Failed) {
        reportError(form.error());
        return 1;
    }
    return 0;
}
