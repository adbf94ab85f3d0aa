/*
 * Keeps one NyxGamepad per device number, made on that device's first event or lookup, and feeds
 * the pads from the stage's joystick events. The constructor registers one listener per event
 * type. Each handler finds or makes the pad, then writes a button state, the axis list, or a hat
 * or ball point filtered by the dead zone. The game calls update() once per step to age the button
 * states, and the any* and getActive* queries scan every pad made so far.
 */
#include "nyx/input/gamepad/NyxGamepadManager.h"

#include <cmath>

#include "kit/JoystickEvent.h"
#include "nyx/NyxG.h"

namespace nyx::input::gamepad {

void NyxGamepadManager::registerClass() {
    util::NyxReflect::define<NyxGamepadManager>("nyx.input.gamepad.NyxGamepadManager").factory<>().done();
}

NyxGamepadManager::NyxGamepadManager() {
    // Wraps a member handler in a stage listener, dropping any event that does not convert to a
    // joystick event. The listeners capture this, and StageListeners removes them when it is
    // destroyed.
    auto listen = [this](const char* type, void (NyxGamepadManager::*handler)(kit::JoystickEvent&)) {
        _listeners.add(type, [this, handler](kit::Event& e) {
            if (auto* j = e.as<kit::JoystickEvent>()) (this->*handler)(*j);
        });
    };
    listen(kit::JoystickEvent::AXIS_MOVE, &NyxGamepadManager::handleAxisMove);
    listen(kit::JoystickEvent::BALL_MOVE, &NyxGamepadManager::handleBallMove);
    listen(kit::JoystickEvent::BUTTON_DOWN, &NyxGamepadManager::handleButtonDown);
    listen(kit::JoystickEvent::BUTTON_UP, &NyxGamepadManager::handleButtonUp);
    listen(kit::JoystickEvent::HAT_MOVE, &NyxGamepadManager::handleHatMove);
}

std::shared_ptr<NyxGamepad> NyxGamepadManager::getByID(int32_t GamepadID) {
    // The first handle for a new device becomes lastActive, and also firstActive if none is set
    // yet; later lookups leave both alone.
    auto& pad = _gamepads[GamepadID];
    if (!pad) {
        pad = std::make_shared<NyxGamepad>(GamepadID, globalDeadZone);
        lastActive = pad;
        if (!firstActive) firstActive = pad;
    }
    return pad;
}

void NyxGamepadManager::handleButtonDown(kit::JoystickEvent& FlashEvent) {
    auto button = getByID(FlashEvent.device)->getButton(FlashEvent.id);
    // A button that is up or just released becomes JUST_PRESSED. A second down event while the
    // button is held turns JUST_PRESSED into PRESSED at once.
    button->current = button->current < NyxGamepad::PRESSED ? NyxGamepad::JUST_PRESSED : NyxGamepad::PRESSED;
}

void NyxGamepadManager::handleButtonUp(kit::JoystickEvent& FlashEvent) {
    auto button = getByID(FlashEvent.device)->getButton(FlashEvent.id);
    // This mirrors the down case: a held button becomes JUST_RELEASED, and one that is already up
    // goes to RELEASED.
    button->current = button->current > NyxGamepad::RELEASED ? NyxGamepad::JUST_RELEASED : NyxGamepad::RELEASED;
}

void NyxGamepadManager::handleAxisMove(kit::JoystickEvent& FlashEvent) {
    // Replaces the whole list, so the axis count becomes the event's count; getAxis returns 0 for
    // any index past it.
    getByID(FlashEvent.device)->axis = FlashEvent.axis;
}

// A reading whose magnitude is below the dead zone counts as 0.
static void setFiltered(util::NyxPoint& point, double x, double y, double deadZone) {
    // Unlike NyxGamepad::getAxis, this comparison keeps the boundary: with a dead zone of 0.15, a
    // reading of exactly 0.15 is kept here.
    point.x = std::fabs(x) < deadZone ? 0 : x;
    point.y = std::fabs(y) < deadZone ? 0 : y;
}

void NyxGamepadManager::handleHatMove(kit::JoystickEvent& FlashEvent) {
    auto pad = getByID(FlashEvent.device);
    if (pad->hat) setFiltered(*pad->hat, FlashEvent.x, FlashEvent.y, pad->deadZone);
}

void NyxGamepadManager::handleBallMove(kit::JoystickEvent& FlashEvent) {
    auto pad = getByID(FlashEvent.device);
    if (pad->ball) setFiltered(*pad->ball, FlashEvent.x, FlashEvent.y, pad->deadZone);
}

void NyxGamepadManager::update() {
    for (const auto& [device, pad] : _gamepads) pad->update();
}

void NyxGamepadManager::reset() {
    for (const auto& [device, pad] : _gamepads) pad->reset();
}

// Clears every state and value, so a button held when focus left does not stay held afterwards.
void NyxGamepadManager::onFocusLost() { reset(); }

void NyxGamepadManager::onFocus() {}

void NyxGamepadManager::destroy() {
    for (const auto& [device, pad] : _gamepads) pad->destroy();
    firstActive = NyxG::safeDestroy(firstActive);
    lastActive = NyxG::safeDestroy(lastActive);
    _gamepads.clear();
}

double NyxGamepadManager::set_globalDeadZone(double Value) {
    globalDeadZone = Value;
    // Pads made later receive this value through getByID; a value of 0 there keeps the pad's
    // default.
    for (const auto& [device, pad] : _gamepads) pad->deadZone = Value;
    return Value;
}

// Counts every pad made so far, whether or not it has input.
int32_t NyxGamepadManager::get_numActiveGamepads() const { return static_cast<int32_t>(_gamepads.size()); }

bool NyxGamepadManager::anyJustReleased(int32_t ButtonID) const {
    for (const auto& [device, pad] : _gamepads) {
        if (pad->justReleased(ButtonID)) return true;
    }
    return false;
}

bool NyxGamepadManager::anyJustPressed(int32_t ButtonID) const {
    for (const auto& [device, pad] : _gamepads) {
        if (pad->justPressed(ButtonID)) return true;
    }
    return false;
}

bool NyxGamepadManager::anyPressed(int32_t ButtonID) const {
    for (const auto& [device, pad] : _gamepads) {
        if (pad->pressed(ButtonID)) return true;
    }
    return false;
}

bool NyxGamepadManager::anyInput() const {
    for (const auto& [device, pad] : _gamepads) {
        if (pad->anyInput()) return true;
    }
    return false;
}

bool NyxGamepadManager::anyButton() const {
    for (const auto& [device, pad] : _gamepads) {
        if (pad->anyButton()) return true;
    }
    return false;
}

std::shared_ptr<NyxGamepad> NyxGamepadManager::getFirstActiveGamepad() const {
    for (const auto& [device, pad] : _gamepads) {
        // Returns the first pad with input in the map's iteration order. This need not be
        // firstActive, which is the first pad made.
        if (pad->anyInput()) return pad;
    }
    return nullptr;
}

int32_t NyxGamepadManager::getFirstActiveGamepadID() const {
    const auto pad = getFirstActiveGamepad();
    return pad ? pad->id : -1;
}

NyxGamepadManager::Gamepads NyxGamepadManager::getActiveGamepads(Gamepads* GamepadArray) const {
    // When an array is given, the active pads are appended after its contents, and the result is
    // both written back into the array and returned.
    Gamepads result = GamepadArray ? *GamepadArray : Gamepads{};
    for (const auto& [device, pad] : _gamepads) {
        if (pad->anyInput()) result.push_back(pad);
    }
    if (GamepadArray) *GamepadArray = result;
    return result;
}

std::vector<int32_t> NyxGamepadManager::getActiveGamepadIDs(std::vector<int32_t>* IDsArray) const {
    std::vector<int32_t> result = IDsArray ? *IDsArray : std::vector<int32_t>{};
    for (const auto& [device, pad] : _gamepads) {
        if (pad->anyInput()) result.push_back(pad->id);
    }
    if (IDsArray) *IDsArray = result;
    return result;
}

}  // namespace nyx::input::gamepad
