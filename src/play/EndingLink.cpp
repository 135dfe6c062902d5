/*
 * Defines the global link to the ending, null from start-up.
 */
#include "play/EndingLink.h"

EndingLink* endingLink = nullptr;
