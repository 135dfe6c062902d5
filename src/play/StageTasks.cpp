/*
 * Defines the two shared task pointers, which start out null.
 */
#include "play/StageTasks.h"

Task* sidebarTask = nullptr;
Task* gaugeTask = nullptr;
