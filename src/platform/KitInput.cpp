// Keyboard snapshot, gamepads, mouse, and the injected input of headless runs.
#include <SDL.h>

#include <array>
#include <cstring>
#include <vector>

#include "platform/Kit.h"
#include "platform/KitState.h"
#include "platform/PadBits.h"
#include "platform/ScanCodes.h"

namespace {

// Gathers keyboard, gamepad and mouse state, and lets injected values stand in for the real
// devices. All of it lives in one InputState: KitInputInit and KitInputEvent keep the pad slots up
// to date, PadState reads a pad at the moment it is asked, and KeyDown answers from the last
// KeyboardSnapshot. KeyboardSnapshot therefore has to be called regularly, or key states stand
// still.
constexpr int kInjectedPads = 4;

struct Pad {
    SDL_Joystick* joystick = nullptr;         // null once unplugged
    SDL_GameController* controller = nullptr; // when SDL knows the device's layout
    SDL_JoystickID id = -1;
};

struct InputState {
    // Indexed by the codes DirectInputCodeOfSdl returns, not by SDL's; non-zero means held.
    std::array<uint8_t, 256> snapshot{};
    bool keyboardInjected = false;
    std::array<uint8_t, 256> injectedKeys{};
    // -1 means the real pads are in use; zero or more replaces their count and hides them.
    int injectedPadCount = -1;
    // Indexed by pad number from 1, so element 0 goes unused.
    std::array<int, kInjectedPads + 1> injectedPad{};
    std::array<bool, kInjectedPads + 1> padInjected{};
    std::vector<Pad> pads; // pad n is pads[n - 1]; slots stay when a pad goes away
    bool joystickReady = false;
};

InputState& input()
{
    static InputState state;
    return state;
}

// When a controller is open, its joystick pointer is only borrowed, so just one of the two is
// closed. Clearing both marks the slot as free and makes a second call do nothing.
void closePad(Pad& p)
{
    if (p.controller) SDL_GameControllerClose(p.controller); // also closes its joystick
    else if (p.joystick) SDL_JoystickClose(p.joystick);
    p.controller = nullptr;
    p.joystick = nullptr;
}

void openPad(int deviceIndex)
{
    InputState& in = input();
    // The device index is only a place in SDL's current list and can shift; the instance id stays
    // with the device, so that is what gets stored and compared.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0) return;
    for (const Pad& p : in.pads)
        if (p.joystick && p.id == id) return; // already open (start-up also queues "added" events)
    Pad pad;
    if (SDL_IsGameController(deviceIndex)) {
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        if (pad.controller) pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
    }
    // Also the way in when SDL has a layout for the device but opening it as a controller failed.
    if (!pad.joystick) pad.joystick = SDL_JoystickOpen(deviceIndex);
    if (!pad.joystick) return;
    pad.id = id;
    // A pad plugged in again takes the first empty slot, so players keep their numbers.
    for (Pad& p : in.pads)
        if (!p.joystick) {
            p = pad;
            return;
        }
    in.pads.push_back(pad);
}

// Merges the raw joystick with SDL's mapped controller view into one reading. An empty slot or a
// detached pad reads as 0.
int readPad(const Pad& p)
{
    if (!p.joystick || !SDL_JoystickGetAttached(p.joystick)) return 0;
    PadReading r;
    SDL_Joystick* j = p.joystick;
    if (SDL_JoystickNumHats(j) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(j, 0);
        r.up = hat & SDL_HAT_UP;
        r.right = hat & SDL_HAT_RIGHT;
        r.down = hat & SDL_HAT_DOWN;
        r.left = hat & SDL_HAT_LEFT;
    }
    if (SDL_JoystickNumAxes(j) >= 2) {
        r.stickX = SDL_JoystickGetAxis(j, 0);
        r.stickY = SDL_JoystickGetAxis(j, 1);
    }
    const int buttons = SDL_JoystickNumButtons(j);
    // Button b becomes bit b, so button 3 sets 0x8; buttons from kPadMaxButtons on are ignored.
    for (int b = 0; b < buttons && b < kPadMaxButtons; ++b)
        if (SDL_JoystickGetButton(j, b)) r.buttons |= 1u << b;
    if (SDL_GameController* c = p.controller) {
        r.up = r.up || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
        r.down = r.down || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        r.left = r.left || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        r.right = r.right || SDL_GameControllerGetButton(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        const int x = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
        const int y = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY);
        // The mapped stick replaces the raw axes only when it is off centre, so a zero reading
        // does not wipe out what axes 0 and 1 gave.
        if (x != 0 || y != 0) {
            r.stickX = x;
            r.stickY = y;
        }
    }
    return PadBits(r);
}

} // namespace

void KitInputInit()
{
    InputState& in = input();
    in.snapshot.fill(0);
    // A headless window never has focus, and SDL drops pad input of unfocused programs by default.
    if (Kit().settings.headless) SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    in.joystickReady = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
    if (!in.joystickReady) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) openPad(i);
}

// Pads are closed before the subsystem that owns them shuts down. Old injected values stay in
// memory, but with their flags cleared they are no longer read.
void KitInputEnd()
{
    InputState& in = input();
    for (Pad& p : in.pads) closePad(p);
    in.pads.clear();
    if (in.joystickReady) SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    in.joystickReady = false;
    in.snapshot.fill(0);
    in.keyboardInjected = false;
    in.injectedPadCount = -1;
    in.padInjected.fill(false);
}

void KitInputEvent(const SDL_Event& e)
{
    InputState& in = input();
    if (!in.joystickReady) return;
    if (e.type == SDL_JOYDEVICEADDED) {
        // For an added device `which` is a device index; for a removed one it is the instance id,
        // hence the different handling.
        openPad(e.jdevice.which);
    } else if (e.type == SDL_JOYDEVICEREMOVED) {
        // The slot is emptied, not erased, so the pads after it keep their numbers.
        for (Pad& p : in.pads)
            if (p.joystick && p.id == e.jdevice.which) closePad(p);
    }
}

// Rebuilds the whole snapshot, so keys released since the last call read as up. `state` may be
// null when only KeyDown needs the update.
void KeyboardSnapshot(uint8_t state[256])
{
    InputState& in = input();
    if (in.keyboardInjected) {
        in.snapshot = in.injectedKeys;
    } else {
        in.snapshot.fill(0);
        if (Kit().ready) {
            int count = 0;
            const Uint8* keys = SDL_GetKeyboardState(&count);
            // A code of 0 means the key has no counterpart and is skipped.
            for (int sc = 0; keys && sc < count; ++sc)
                if (keys[sc])
                    if (const int code = DirectInputCodeOfSdl(sc)) in.snapshot[static_cast<size_t>(code)] = 0x80;
        }
    }
    if (state) std::memcpy(state, in.snapshot.data(), in.snapshot.size());
}

bool KeyDown(int scanCode)
{
    if (scanCode < 0 || scanCode >= 256) return false;
    return input().snapshot[static_cast<size_t>(scanCode)] != 0;
}

// Slots of unplugged pads still count, so this is the highest pad number in use, not the number
// connected.
int PadCount()
{
    InputState& in = input();
    if (in.injectedPadCount >= 0) return in.injectedPadCount;
    return static_cast<int>(in.pads.size());
}

// An injected pad wins, then an injected count silences the rest, and only then is a real pad
// read. After InjectPadCount(2) and InjectPad(1, bits), pad 2 reads 0.
int PadState(int pad)
{
    InputState& in = input();
    if (pad >= 1 && pad <= kInjectedPads && in.padInjected[static_cast<size_t>(pad)])
        return in.injectedPad[static_cast<size_t>(pad)];
    if (in.injectedPadCount >= 0) return 0;
    if (pad < 1 || pad > static_cast<int>(in.pads.size())) return 0;
    return readPad(in.pads[static_cast<size_t>(pad - 1)]);
}

// Gives (0, 0) until the kit is ready; either pointer may be null.
void MousePosition(int* x, int* y)
{
    int lx = 0;
    int ly = 0;
    KitState& k = Kit();
    if (k.ready) {
        int wx = 0;
        int wy = 0;
        SDL_GetMouseState(&wx, &wy);
        // Window points to renderer pixels (they differ on high-density displays).
        int winW = 0;
        int winH = 0;
        int outW = 0;
        int outH = 0;
        SDL_GetWindowSize(k.window, &winW, &winH);
        if (SDL_GetRendererOutputSize(k.presenter, &outW, &outH) == 0 && winW > 0 && winH > 0) {
            // Scales by output over window size: in a window 800 wide with 1600 pixels of output,
            // 100 becomes 200. The product is taken in 64 bits so it cannot overflow.
            wx = static_cast<int>(static_cast<long long>(wx) * outW / winW);
            wy = static_cast<int>(static_cast<long long>(wy) * outH / winH);
        }
        WindowToFrame(KitFrameRect(), k.targetW, k.targetH, wx, wy, &lx, &ly);
    }
    if (x) *x = lx;
    if (y) *y = ly;
}

// Null goes back to the real keyboard. Either way, KeyDown sees the change only after the next
// KeyboardSnapshot.
void InjectKeyboard(const uint8_t* state)
{
    InputState& in = input();
    in.keyboardInjected = state != nullptr;
    if (state) std::memcpy(in.injectedKeys.data(), state, in.injectedKeys.size());
}

// The bits are returned unchanged by PadState until they are replaced, a negative InjectPadCount
// is given or input is shut down.
void InjectPad(int pad, int bits)
{
    if (pad < 1 || pad > kInjectedPads) return;
    InputState& in = input();
    in.injectedPad[static_cast<size_t>(pad)] = bits;
    in.padInjected[static_cast<size_t>(pad)] = true;
}

void InjectPadCount(int count)
{
    InputState& in = input();
    if (count < 0) {
        // Back to the real pads.
        in.injectedPadCount = -1;
        in.padInjected.fill(false);
        return;
    }
    // Counts above 4 are cut to 4, and bits injected earlier stay in force.
    in.injectedPadCount = count > kInjectedPads ? kInjectedPads : count;
}
