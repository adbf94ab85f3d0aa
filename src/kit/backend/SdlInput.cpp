/*
 * Turns SDL events into kit events, sent either to the stage or to the display object found under
 * the pointer or finger. pumpEvents drains SDL's queue into handle(), which passes each event by
 * type to the key, mouse, touch, window and joystick paths. Window pixels are scaled to stage
 * units by the factors set_viewport stores, and hitAt asks the optional hit test for a target,
 * falling back to the stage. State kept between events: the pointer position, the object under it,
 * per-button press targets for clicks, the finger-to-touch-number map, and the open pads keyed by
 * SDL instance id, which the destructor closes.
 */
#include "kit/Input.h"

#include <SDL.h>

#include <algorithm>

#include "kit/DisplayObject.h"
#include "kit/FocusEvent.h"
#include "kit/JoystickEvent.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardEvent.h"
#include "kit/MouseEvent.h"
#include "kit/Multitouch.h"
#include "kit/Point.h"
#include "kit/TouchEvent.h"

namespace kit {

namespace {

// SDL reports stick positions as −32768…32767.
double scaleAxis(int value) { return std::clamp(value / 32767.0, -1.0, 1.0); }

// Controller buttons renumbered to the layout games expect from a pad: A, B, X, Y, the
// shoulders, back, start, the stick presses, guide; the d-pad is reported as a hat.
int padButton(int button) {
    // The d-pad buttons fall to -1 here; dpadIndex turns them into a hat instead.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
        case SDL_CONTROLLER_BUTTON_MISC1: return 11;
        case SDL_CONTROLLER_BUTTON_PADDLE1: return 12;
        case SDL_CONTROLLER_BUTTON_PADDLE2: return 13;
        case SDL_CONTROLLER_BUTTON_PADDLE3: return 14;
        case SDL_CONTROLLER_BUTTON_PADDLE4: return 15;
        case SDL_CONTROLLER_BUTTON_TOUCHPAD: return 16;
        default: return -1;
    }
}

// The index used for pad->dpad: 0 up, 1 down, 2 left, 3 right.
int dpadIndex(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 0;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 1;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 2;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 3;
        default: return -1;
    }
}

// Only the four modifier pairs have a side; the keypad keys and Num Lock report NUM_PAD, and
// everything else is STANDARD.
int keyLocation(SDL_Keycode key) {
    switch (key) {
        case SDLK_LSHIFT: case SDLK_LCTRL: case SDLK_LALT: case SDLK_LGUI: return KeyLocation::LEFT;
        case SDLK_RSHIFT: case SDLK_RCTRL: case SDLK_RALT: case SDLK_RGUI: return KeyLocation::RIGHT;
        default: break;
    }
    if ((key >= SDLK_KP_DIVIDE && key <= SDLK_KP_PERIOD) || key == SDLK_NUMLOCKCLEAR) return KeyLocation::NUM_PAD;
    return KeyLocation::STANDARD;
}

// The character a key types, as far as the key alone tells it.
int charCodeOf(SDL_Keycode key, Uint16 mod) {
    // Shift and Caps Lock cancel each other for letters: 'a' (97) with Shift alone gives 65 ('A'),
    // and with both it stays 97.
    bool shift = (mod & KMOD_SHIFT) != 0;
    bool caps = (mod & KMOD_CAPS) != 0;
    if (key >= SDLK_a && key <= SDLK_z) return (shift != caps) ? key - 32 : key;
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return '1' + (key - SDLK_KP_1);
    switch (key) {
        case SDLK_KP_0: return '0';
        case SDLK_KP_DIVIDE: return '/';
        case SDLK_KP_MULTIPLY: return '*';
        case SDLK_KP_MINUS: return '-';
        case SDLK_KP_PLUS: return '+';
        case SDLK_KP_PERIOD: return '.';
        case SDLK_KP_ENTER: return 13;
        case SDLK_RETURN: return 13;
        case SDLK_BACKSPACE: return 8;
        case SDLK_TAB: return 9;
        case SDLK_ESCAPE: return 27;
        case SDLK_DELETE: return 127;
        default: break;
    }
    // Other printable ASCII keycodes are returned as they are, with no Shift applied: Shift+1
    // gives '1'. Anything else gives 0.
    return (key >= 32 && key < 127) ? key : 0;
}

}  // namespace

Input::Input() = default;

Input::~Input() { closeDevices(); }

// Factors from window pixels to stage units. A 1600-pixel-wide window over an 800-wide stage gives
// 0.5, so window x 400 is stage x 200. A zero window size keeps 1.0 instead of dividing by zero.
void Input::set_viewport(int windowWidth, int windowHeight, double stageWidth, double stageHeight) {
    _stageWidth = stageWidth;
    _stageHeight = stageHeight;
    _scaleX = windowWidth > 0 ? stageWidth / windowWidth : 1.0;
    _scaleY = windowHeight > 0 ? stageHeight / windowHeight : 1.0;
}

// The SDL keycode is tried first and the physical scancode only as a fallback; 0 means no kit key.
// F13 to F15 get their own range because SDL does not number them straight after F12.
int Input::keyCode(std::int32_t key, int scancode) {
    if (key >= SDLK_a && key <= SDLK_z) return Keyboard::A + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return Keyboard::NUMBER_0 + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return Keyboard::F1 + (key - SDLK_F1);
    if (key >= SDLK_F13 && key <= SDLK_F15) return Keyboard::F13 + (key - SDLK_F13);
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Keyboard::NUMPAD_1 + (key - SDLK_KP_1);
    switch (key) {
        case SDLK_BACKSPACE: return Keyboard::BACKSPACE;
        case SDLK_TAB: return Keyboard::TAB;
        case SDLK_RETURN: case SDLK_RETURN2: case SDLK_KP_ENTER: return Keyboard::ENTER;
        case SDLK_LGUI: case SDLK_RGUI: return Keyboard::COMMAND;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return Keyboard::SHIFT;
        case SDLK_LCTRL: case SDLK_RCTRL: return Keyboard::CONTROL;
        case SDLK_LALT: case SDLK_RALT: return Keyboard::ALTERNATE;
        case SDLK_PAUSE: return Keyboard::PAUSE;
        case SDLK_CAPSLOCK: return Keyboard::CAPS_LOCK;
        case SDLK_ESCAPE: return Keyboard::ESCAPE;
        case SDLK_SPACE: return Keyboard::SPACE;
        case SDLK_PAGEUP: return Keyboard::PAGE_UP;
        case SDLK_PAGEDOWN: return Keyboard::PAGE_DOWN;
        case SDLK_END: return Keyboard::END;
        case SDLK_HOME: return Keyboard::HOME;
        case SDLK_LEFT: return Keyboard::LEFT;
        case SDLK_UP: return Keyboard::UP;
        case SDLK_RIGHT: return Keyboard::RIGHT;
        case SDLK_DOWN: return Keyboard::DOWN;
        case SDLK_INSERT: return Keyboard::INSERT;
        case SDLK_DELETE: return Keyboard::DELETE;
        case SDLK_KP_0: return Keyboard::NUMPAD_0;
        case SDLK_KP_MULTIPLY: return Keyboard::NUMPAD_MULTIPLY;
        case SDLK_KP_PLUS: return Keyboard::NUMPAD_ADD;
        case SDLK_KP_MINUS: return Keyboard::NUMPAD_SUBTRACT;
        case SDLK_KP_PERIOD: return Keyboard::NUMPAD_DECIMAL;
        case SDLK_KP_DIVIDE: return Keyboard::NUMPAD_DIVIDE;
        case SDLK_NUMLOCKCLEAR: return Keyboard::NUMLOCK;
        case SDLK_SCROLLLOCK: return Keyboard::SCROLL_LOCK;
        case SDLK_SEMICOLON: return Keyboard::SEMICOLON;
        // The '=' and '+' keycodes both report EQUAL.
        case SDLK_EQUALS: case SDLK_PLUS: return Keyboard::EQUAL;
        case SDLK_COMMA: return Keyboard::COMMA;
        case SDLK_MINUS: return Keyboard::MINUS;
        case SDLK_PERIOD: return Keyboard::PERIOD;
        case SDLK_SLASH: return Keyboard::SLASH;
        case SDLK_BACKQUOTE: return Keyboard::BACKQUOTE;
        case SDLK_LEFTBRACKET: return Keyboard::LEFTBRACKET;
        case SDLK_BACKSLASH: return Keyboard::BACKSLASH;
        case SDLK_RIGHTBRACKET: return Keyboard::RIGHTBRACKET;
        case SDLK_QUOTE: return Keyboard::QUOTE;
        default: break;
    }
    // Layouts without Latin letters: the key's position decides.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return Keyboard::A + (scancode - SDL_SCANCODE_A);
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return Keyboard::NUMBER_1 + (scancode - SDL_SCANCODE_1);
    }
    if (scancode == SDL_SCANCODE_0) return Keyboard::NUMBER_0;
    return 0;
}

// A null target drops the event silently, for example before a stage is set.
void Input::dispatchTo(EventDispatcher* target, Event& event) {
    if (target) target->dispatchEvent(event);
}

void Input::dispatchToStage(Event& event) { dispatchTo(_stage.get(), event); }

// When there is no hit test, or it finds nothing, the stage itself is the target and the stage
// coordinates serve as local ones.
Input::Hit Input::hitAt(double stageX, double stageY) {
    Hit hit;
    if (_hitTest) hit = _hitTest(stageX, stageY);
    if (!hit.target) {
        hit.target = _stage;
        hit.localX = stageX;
        hit.localY = stageY;
    }
    return hit;
}

// Every queued event is handled before returning, including the ones handle() does not take.
void Input::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
}

// True for the event types taken here, false for the rest so the caller can handle them.
bool Input::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(event);
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            handleMouseButton(event);
            return true;
        case SDL_MOUSEMOTION:
            handleMouseMotion(event);
            return true;
        case SDL_MOUSEWHEEL:
            handleMouseWheel(event);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handleTouch(event);
            return true;
        case SDL_WINDOWEVENT:
            handleWindow(event);
            return true;
        case SDL_JOYDEVICEADDED:
            openDevice(event.jdevice.which);
            return true;
        case SDL_JOYDEVICEREMOVED:
            closeDevice(event.jdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;  // handled through the joystick device events
        case SDL_JOYAXISMOTION: {
            // padOf with false ignores devices opened as game controllers, whose raw events would
            // otherwise be reported twice.
            Pad* pad = padOf(event.jaxis.which, false);
            if (!pad) return true;
            int axis = event.jaxis.axis;
            // An axis index past those known grows the list, with the new axes at 0.
            if (axis >= static_cast<int>(pad->axes.size())) pad->axes.resize(axis + 1, 0.0);
            moveAxis(*pad, axis, event.jaxis.value);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            Pad* pad = padOf(event.caxis.which, true);
            if (!pad) return true;
            int axis = event.caxis.axis;
            // Axis numbers outside SDL's controller range are ignored, since pad->axes was sized
            // to that range.
            if (axis >= 0 && axis < SDL_CONTROLLER_AXIS_MAX) moveAxis(*pad, axis, event.caxis.value);
            return true;
        }
        case SDL_JOYBALLMOTION: {
            Pad* pad = padOf(event.jball.which, false);
            if (!pad) return true;
            JoystickEvent e(JoystickEvent::BALL_MOVE, false, false, pad->device, event.jball.ball,
                            event.jball.xrel, event.jball.yrel);
            dispatchToStage(e);
            return true;
        }
        case SDL_JOYHATMOTION: {
            Pad* pad = padOf(event.jhat.which, false);
            if (!pad) return true;
            Uint8 v = event.jhat.value;
            // Right wins over left and down over up; y grows downwards, so up is -1.
            double x = (v & SDL_HAT_RIGHT) ? 1 : (v & SDL_HAT_LEFT) ? -1 : 0;
            double y = (v & SDL_HAT_DOWN) ? 1 : (v & SDL_HAT_UP) ? -1 : 0;
            JoystickEvent e(JoystickEvent::HAT_MOVE, false, false, pad->device, event.jhat.hat, x, y);
            dispatchToStage(e);
            return true;
        }
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            Pad* pad = padOf(event.jbutton.which, false);
            if (!pad) return true;
            JoystickEvent e(event.type == SDL_JOYBUTTONDOWN ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP,
                            false, false, pad->device, event.jbutton.button);
            dispatchToStage(e);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad* pad = padOf(event.cbutton.which, true);
            if (!pad) return true;
            bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            // The four d-pad buttons together form hat 0. A press or release that changes nothing
            // sends no event, and holding up and right gives x 1, y -1.
            int dpad = dpadIndex(event.cbutton.button);
            if (dpad >= 0) {
                if (pad->dpad[dpad] == down) return true;
                pad->dpad[dpad] = down;
                double x = pad->dpad[3] ? 1 : pad->dpad[2] ? -1 : 0;
                double y = pad->dpad[1] ? 1 : pad->dpad[0] ? -1 : 0;
                JoystickEvent e(JoystickEvent::HAT_MOVE, false, false, pad->device, 0, x, y);
                dispatchToStage(e);
                return true;
            }
            int id = padButton(event.cbutton.button);
            // Controller buttons that padButton leaves unmapped send no event.
            if (id < 0) return true;
            JoystickEvent e(down ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP, false, false, pad->device,
                            id);
            dispatchToStage(e);
            return true;
        }
        default:
            return false;
    }
}

void Input::handleKey(const SDL_Event& event) {
    const SDL_Keysym& sym = event.key.keysym;
    // The char code comes from the key and the modifiers alone, not from SDL's text input.
    KeyboardEvent e(event.type == SDL_KEYDOWN ? KeyboardEvent::KEY_DOWN : KeyboardEvent::KEY_UP, true, false,
                    charCodeOf(sym.sym, sym.mod), keyCode(sym.sym, sym.scancode), keyLocation(sym.sym),
                    (sym.mod & KMOD_CTRL) != 0, (sym.mod & KMOD_ALT) != 0, (sym.mod & KMOD_SHIFT) != 0);
    dispatchToStage(e);
}

// Only the left, middle and right buttons are handled, in slots 0 to 2. The pointer position is
// updated from the button event first, so the hit is taken where the button changed.
void Input::handleMouseButton(const SDL_Event& event) {
    const SDL_MouseButtonEvent& b = event.button;
    bool down = event.type == SDL_MOUSEBUTTONDOWN;
    int slot;
    const char* type;
    const char* click;
    switch (b.button) {
        case SDL_BUTTON_LEFT:
            slot = 0;
            type = down ? MouseEvent::MOUSE_DOWN : MouseEvent::MOUSE_UP;
            click = MouseEvent::CLICK;
            break;
        case SDL_BUTTON_MIDDLE:
            slot = 1;
            type = down ? MouseEvent::MIDDLE_MOUSE_DOWN : MouseEvent::MIDDLE_MOUSE_UP;
            click = MouseEvent::MIDDLE_CLICK;
            break;
        case SDL_BUTTON_RIGHT:
            slot = 2;
            type = down ? MouseEvent::RIGHT_MOUSE_DOWN : MouseEvent::RIGHT_MOUSE_UP;
            click = MouseEvent::RIGHT_CLICK;
            break;
        default:
            return;  // extra buttons have no kit event
    }
    _mouseX = b.x * _scaleX;
    _mouseY = b.y * _scaleY;
    // _leftDown is what mouseEvent reports as the button-down state of every mouse event.
    if (slot == 0) _leftDown = down;
    Hit hit = dispatchMouse(type);
    // The press remembers its target through a weak reference, so an object destroyed before
    // release cannot complete a click.
    if (down) {
        _pressTarget[slot] = hit.target;
        _pressOnStage[slot] = true;
        return;
    }
    // A release over the object the button went down on completes a click.
    bool pressed = _pressOnStage[slot] && _pressTarget[slot].lock() == hit.target;
    _pressOnStage[slot] = false;
    _pressTarget[slot].reset();
    // The click reuses the release's hit, so no second over/out crossing is sent.
    if (pressed) dispatchMouse(click, 0, &hit);
}

// The modifiers are read from SDL's current state when the kit event is built, not from the SDL
// event itself.
MouseEvent Input::mouseEvent(const char* type, double localX, double localY, int delta) const {
    SDL_Keymod mod = SDL_GetModState();
    MouseEvent e(type, true, false, localX, localY, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0,
                 (mod & KMOD_SHIFT) != 0, _leftDown, delta);
    e.stageX = _mouseX;
    e.stageY = _mouseY;
    return e;
}

// Sends MOUSE_OUT to the previous object under the pointer and MOUSE_OVER to the new one; nothing
// happens while the target stays the same.
void Input::cross(const Hit& hit) {
    auto left = _over.lock();
    if (left == hit.target) return;
    _over = hit.target;
    if (left) {
        // The object left may have been taken off the stage meanwhile: it still hears that
        // the pointer is no longer over it, so it does not stay lit.
        double localX = _mouseX, localY = _mouseY;
        if (auto* obj = dynamic_cast<DisplayObject*>(left.get())) {
            if (obj->get_stage()) {
                Point local = obj->globalToLocal(Point(_mouseX, _mouseY));
                localX = local.x;
                localY = local.y;
            }
        }
        MouseEvent out = mouseEvent(MouseEvent::MOUSE_OUT, localX, localY);
        dispatchTo(left.get(), out);
    }
    if (hit.target) {
        MouseEvent over = mouseEvent(MouseEvent::MOUSE_OVER, hit.localX, hit.localY);
        dispatchTo(hit.target.get(), over);
    }
}

// With at given, that hit is reused and no crossing is sent; otherwise a new hit test runs and
// over/out events come before this one.
Input::Hit Input::dispatchMouse(const char* type, int delta, const Hit* at) {
    Hit hit = at ? *at : hitAt(_mouseX, _mouseY);
    if (!at) cross(hit);
    MouseEvent e = mouseEvent(type, hit.localX, hit.localY, delta);
    dispatchTo(hit.target.get(), e);
    return hit;
}

void Input::handleMouseMotion(const SDL_Event& event) {
    _mouseX = event.motion.x * _scaleX;
    _mouseY = event.motion.y * _scaleY;
    dispatchMouse(MouseEvent::MOUSE_MOVE);
}

// Flipped-direction wheels are negated so that positive always means the same way, and a zero
// vertical delta sends nothing.
void Input::handleMouseWheel(const SDL_Event& event) {
    const SDL_MouseWheelEvent& w = event.wheel;
    int delta = w.y;
    if (w.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
    if (delta != 0) dispatchMouse(MouseEvent::MOUSE_WHEEL, delta);  // sideways scrolling has no kit event
}

// Touches are handled only in TOUCH_POINT mode. SDL gives finger positions as fractions of the
// window, so they are scaled by the stage size: x 0.25 on an 800-wide stage is 200.
void Input::handleTouch(const SDL_Event& event) {
    if (Multitouch::get_inputMode() != MultitouchInputMode::TOUCH_POINT) return;
    const SDL_TouchFingerEvent& f = event.tfinger;
    int id;
    auto found = _touchPoints.find(f.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        if (found != _touchPoints.end()) {
            id = found->second;
        } else {
            // The smallest number no finger in contact uses.
            id = 0;
            // With numbers 0 and 2 in use the search stops at 1, so a new finger takes 1.
            for (bool taken = true; taken;) {
                taken = false;
                for (const auto& [finger, used] : _touchPoints) {
                    if (used == id) {
                        taken = true;
                        ++id;
                        break;
                    }
                }
            }
            _touchPoints[f.fingerId] = id;
        }
        // A finger that goes down while no other is in contact becomes the primary touch.
        if (_touchPoints.size() == 1) _primaryTouch = id;
    } else {
        if (found == _touchPoints.end()) return;  // a finger that never went down here
        id = found->second;
        if (event.type == SDL_FINGERUP) _touchPoints.erase(found);
    }
    const char* type = event.type == SDL_FINGERDOWN   ? TouchEvent::TOUCH_BEGIN
                       : event.type == SDL_FINGERUP ? TouchEvent::TOUCH_END
                                                    : TouchEvent::TOUCH_MOVE;
    double stageX = f.x * _stageWidth;
    double stageY = f.y * _stageHeight;
    Hit hit = hitAt(stageX, stageY);
    TouchEvent e(type, true, false, id, id == _primaryTouch, hit.localX, hit.localY, 0, 0, f.pressure);
    e.stageX = stageX;
    e.stageY = stageY;
    // The primary mark is cleared only after the event is built, so the primary finger's TOUCH_END
    // is still marked primary.
    if (event.type == SDL_FINGERUP && id == _primaryTouch) _primaryTouch = -1;
    dispatchTo(hit.target.get(), e);
}

// Focus changes go to the stage. Leaving the window sends MOUSE_OUT to whatever was under the
// pointer, then MOUSE_LEAVE to the stage.
void Input::handleWindow(const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
            FocusEvent e(FocusEvent::FOCUS_IN);
            dispatchToStage(e);
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            FocusEvent e(FocusEvent::FOCUS_OUT);
            dispatchToStage(e);
            break;
        }
        case SDL_WINDOWEVENT_LEAVE: {
            // Out of the window the pointer is over nothing.
            cross(Hit{});
            Event e(Event::MOUSE_LEAVE);
            dispatchToStage(e);
            break;
        }
        default:
            break;
    }
}

// A device already open under its instance id is skipped. It is opened as a game controller when
// SDL knows it as one, with one axis slot per controller axis, and otherwise as a raw joystick
// with its own axis count.
void Input::openDevice(int deviceIndex) {
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (instance < 0 || _pads.count(instance)) return;
    Pad pad;
    if (SDL_IsGameController(deviceIndex)) {
        pad.controller = SDL_GameControllerOpen(deviceIndex);
        if (pad.controller) {
            pad.joystick = SDL_GameControllerGetJoystick(pad.controller);
            pad.axes.assign(SDL_CONTROLLER_AXIS_MAX, 0.0);
        }
    }
    if (!pad.controller) {
        pad.joystick = SDL_JoystickOpen(deviceIndex);
        if (!pad.joystick) return;  // gone again before it could be opened
        pad.axes.assign(std::max(0, SDL_JoystickNumAxes(pad.joystick)), 0.0);
    }
    // Pads are numbered 0, 1, … ; a reconnected pad takes the smallest free number.
    int device = 0;
    // If pads 0 and 1 are open and pad 0 is unplugged, the next pad connected takes 0 again.
    for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [id, other] : _pads) {
            if (other.device == device) {
                taken = true;
                ++device;
                break;
            }
        }
    }
    pad.device = device;
    _pads.emplace(instance, std::move(pad));
}

// A pad opened as a controller is closed through its controller and a raw one through its
// joystick, so each is closed once.
void Input::closeDevice(std::int32_t instanceId) {
    auto found = _pads.find(instanceId);
    if (found == _pads.end()) return;
    if (found->second.controller) {
        SDL_GameControllerClose(found->second.controller);
    } else if (found->second.joystick) {
        SDL_JoystickClose(found->second.joystick);
    }
    _pads.erase(found);
}

// The first pad is taken again on every pass because closeDevice erases the entry it closes.
void Input::closeDevices() {
    while (!_pads.empty()) closeDevice(_pads.begin()->first);
}

// Null for an unknown instance or for the wrong kind of event, so a controller's raw joystick
// events are ignored.
Input::Pad* Input::padOf(std::int32_t instanceId, bool controller) {
    auto found = _pads.find(instanceId);
    if (found == _pads.end()) return nullptr;
    // A controller also reports raw joystick events; only its controller events count.
    if ((found->second.controller != nullptr) != controller) return nullptr;
    return &found->second;
}

// The raw value is scaled and clamped, so 16384 becomes about 0.5 and -32768 becomes -1.0. The
// event carries a copy of every axis, not only the one that moved.
void Input::moveAxis(Pad& pad, int axis, int rawValue) {
    double value = scaleAxis(rawValue);
    // SDL repeats unchanged values (on opening a device, say); only changes are moves.
    if (pad.axes[axis] == value) return;
    pad.axes[axis] = value;
    JoystickEvent e(JoystickEvent::AXIS_MOVE, false, false, pad.device, axis, value);
    e.axis = pad.axes;
    dispatchToStage(e);
}

}  // namespace kit
