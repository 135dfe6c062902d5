// Every test process runs SDL on its dummy drivers, whatever the machine
// has: no window appears and no sound card is opened. The layers are
// connected as the game connects them.

#include "app/Wiring.h"

#include <cstdlib>

namespace {
struct HeadlessEnvironment {
    HeadlessEnvironment()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        connectLayers();
    }
} headlessEnvironment;
} // namespace
