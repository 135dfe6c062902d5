// Every test process runs SDL on its dummy drivers, whatever the machine
// has: no window appears and no sound card is opened.

#include <cstdlib>

namespace {
struct HeadlessEnvironment {
    HeadlessEnvironment()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
} headlessEnvironment;
} // namespace
