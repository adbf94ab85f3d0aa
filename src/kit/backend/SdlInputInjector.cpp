/*
 * Feeds synthetic input into SDL, so the program sees injected keys, mouse, touch, window and pad
 * input as if it came from devices. start() must bring up the events and joystick subsystems
 * before anything is pushed or a pad attached, and stop() releases them. Key, mouse, touch, window
 * and ball input is built as a zeroed SDL_Event and handed to push(), which stamps it with the
 * current tick count. Pad axes, buttons and hats go through SDL's virtual joysticks, addressed by
 * device index.
 */
#include "kit/InputInjector.h"

#include <SDL.h>

namespace kit {

namespace {

// start() and stop() share this mask, so each quit matches the init that came before it.
constexpr Uint32 SUBSYSTEMS = SDL_INIT_EVENTS | SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER;

// Each kit modifier maps to the left-hand SDL key, e.g. MOD_SHIFT|MOD_CTRL gives
// KMOD_LSHIFT|KMOD_LCTRL; other bits are ignored.
Uint16 sdlMods(int modifiers) {
    Uint16 mod = KMOD_NONE;
    if (modifiers & InputInjector::MOD_SHIFT) mod |= KMOD_LSHIFT;
    if (modifiers & InputInjector::MOD_CTRL) mod |= KMOD_LCTRL;
    if (modifiers & InputInjector::MOD_ALT) mod |= KMOD_LALT;
    if (modifiers & InputInjector::MOD_CAPS) mod |= KMOD_CAPS;
    return mod;
}

// SDL_PushEvent returns 1 on success, 0 when a filter dropped the event, and negative on error;
// only 1 counts as pushed.
bool push(SDL_Event& e) {
    e.common.timestamp = SDL_GetTicks();
    return SDL_PushEvent(&e) == 1;
}

// Goes from device index to instance id to the joystick; null when no joystick at that index has
// been opened.
SDL_Joystick* joystickAt(int deviceIndex) {
    return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(deviceIndex));
}

}  // namespace

bool InputInjector::start() { return SDL_InitSubSystem(SUBSYSTEMS) == 0; }

void InputInjector::stop() { SDL_QuitSubSystem(SUBSYSTEMS); }

// Pumping first moves pending device events into the queue, so the flush of every event type also
// clears them.
void InputInjector::flush() {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

bool InputInjector::key(bool down, const std::string& name, int modifiers, bool repeat) {
    SDL_Keycode sym = SDL_GetKeyFromName(name.c_str());
    // An unknown key name pushes nothing and reports failure.
    if (sym == SDLK_UNKNOWN) return false;
    SDL_Scancode scancode = SDL_GetScancodeFromName(name.c_str());
    // A name that has a keycode but no scancode takes the scancode that keycode has in the current
    // layout.
    if (scancode == SDL_SCANCODE_UNKNOWN) scancode = SDL_GetScancodeFromKey(sym);
    return rawKey(down, sym, scancode, modifiers, repeat);
}

bool InputInjector::rawKey(bool down, std::int32_t sdlKey, int sdlScancode, int modifiers, bool repeat) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sdlKey;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(sdlScancode);
    e.key.keysym.mod = sdlMods(modifiers);
    return push(e);
}

bool InputInjector::mouseButton(bool down, int button, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    // Each injected press reads as a single click.
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return push(e);
}

bool InputInjector::mouseMove(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return push(e);
}

bool InputInjector::mouseWheel(int steps, bool flipped) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = steps;
    // preciseY mirrors y, so readers of either field see the same step count.
    e.wheel.preciseY = static_cast<float>(steps);
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    return push(e);
}

bool InputInjector::finger(Finger phase, std::int64_t fingerId, float x, float y) {
    SDL_Event e{};
    // Any phase other than DOWN and UP is treated as motion.
    e.type = phase == Finger::DOWN ? SDL_FINGERDOWN : phase == Finger::UP ? SDL_FINGERUP : SDL_FINGERMOTION;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = fingerId;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.pressure = 1.0f;
    return push(e);
}

bool InputInjector::window(Window event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    switch (event) {
        case Window::FOCUS_GAINED: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
        case Window::FOCUS_LOST: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
        case Window::ENTER: e.window.event = SDL_WINDOWEVENT_ENTER; break;
        case Window::LEAVE: e.window.event = SDL_WINDOWEVENT_LEAVE; break;
        case Window::MOVED: e.window.event = SDL_WINDOWEVENT_MOVED; break;
        case Window::CLOSE: e.window.event = SDL_WINDOWEVENT_CLOSE; break;
    }
    return push(e);
}

// Returns the new pad's device index, or -1 when SDL cannot attach it.
int InputInjector::attachPad(bool gameController, int axes, int buttons, int hats) {
    return SDL_JoystickAttachVirtual(gameController ? SDL_JOYSTICK_TYPE_GAMECONTROLLER : SDL_JOYSTICK_TYPE_UNKNOWN,
                                     axes, buttons, hats);
}

bool InputInjector::detachPad(int deviceIndex) { return SDL_JoystickDetachVirtual(deviceIndex) == 0; }

bool InputInjector::padAxis(int deviceIndex, int axis, int value) {
    SDL_Joystick* joy = joystickAt(deviceIndex);
    return joy && SDL_JoystickSetVirtualAxis(joy, axis, static_cast<Sint16>(value)) == 0;
}

bool InputInjector::padButton(int deviceIndex, int button, bool down) {
    SDL_Joystick* joy = joystickAt(deviceIndex);
    return joy && SDL_JoystickSetVirtualButton(joy, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

// Signs pick the direction, with y > 0 meaning down: x=1, y=-1 gives SDL_HAT_RIGHT|SDL_HAT_UP, and
// zeros stay centred.
bool InputInjector::padHat(int deviceIndex, int hat, int x, int y) {
    SDL_Joystick* joy = joystickAt(deviceIndex);
    Uint8 value = SDL_HAT_CENTERED;
    if (x > 0) value |= SDL_HAT_RIGHT;
    if (x < 0) value |= SDL_HAT_LEFT;
    if (y > 0) value |= SDL_HAT_DOWN;
    if (y < 0) value |= SDL_HAT_UP;
    return joy && SDL_JoystickSetVirtualHat(joy, hat, value) == 0;
}

// Virtual joysticks take no ball input, so ball motion is pushed as an event naming the pad's
// instance id; it fails if the pad is not open.
bool InputInjector::padBall(int deviceIndex, int ball, int xrel, int yrel) {
    SDL_Joystick* joy = joystickAt(deviceIndex);
    if (!joy) return false;
    SDL_Event e{};
    e.type = SDL_JOYBALLMOTION;
    e.jball.which = SDL_JoystickInstanceID(joy);
    e.jball.ball = static_cast<Uint8>(ball);
    e.jball.xrel = static_cast<Sint16>(xrel);
    e.jball.yrel = static_cast<Sint16>(yrel);
    return push(e);
}

int InputInjector::numPads() { return SDL_NumJoysticks(); }

}  // namespace kit
