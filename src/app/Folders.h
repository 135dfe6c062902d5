#pragma once
// Entering the folders a run works in (shell/FileLocations.h says which).

#include "shell/FileLocations.h"

#include <string>

// Makes the data folder the working directory, so data paths stay relative
// as the scripts write them; sends the player's files and the log to the
// save folder, creating it on the first start; and logs both folders as
// the run's first log line. Returns "" or what went wrong (nothing has
// been written then).
std::string enterFolders(const FileLocations& where);
