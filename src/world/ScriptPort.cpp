/*
 * Defines the global port pointer, null until an implementation is installed.
 */
#include "world/ScriptPort.h"

ScriptPort* scriptPort = nullptr;
