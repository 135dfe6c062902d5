/*
 * Holds the two globals through which program and replay list meet.
 */
#include "shell/ReplayPort.h"

ReplayPreparer replayPreparer = nullptr;
std::string replayListMessage;
