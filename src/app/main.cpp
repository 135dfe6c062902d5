// qtr: the game. Decides that it takes no command-line options; where its
// data and the player's files live is decided in shell/FileLocations.h.

#include "app/Folders.h"
#include "app/Game.h"
#include "platform/Kit.h"
#include "shell/Fatal.h"

int main(int, char**)
{
    if (const std::string error = enterFolders(chooseFileLocations(currentLocationInputs())); !error.empty()) {
        ShowMessageBox(kWindowTitle, error.c_str(), true);
        return kFatalExitCode;
    }
    RunOptions options;
    options.record = true;
    return runGame(options);
}
