/*
 * Follows one pad by keeping only the kit joystick events whose device matches. A button-down adds
 * its id to the pressed map. A button-up records its id and empties the map. An axis move stores
 * axis 0. The constructor registers the three handlers, and they stay live until destroy resets
 * the listener holder. Only getLastbuttonUp and clear change state when the game reads the pad.
 */
#include "utils/GamepadUtil.h"

#include "kit/JoystickEvent.h"
#include "utils/PadButtons.h"

namespace utils {

namespace {
// The joystick event of this device, or null.
kit::JoystickEvent* ofDevice(kit::Event& event, int32_t device) {
    auto* j = event.as<kit::JoystickEvent>();
    return (j && j->device == device) ? j : nullptr;
}
}  // namespace

GamepadUtil::GamepadUtil(int32_t Device) : device(Device) {
    _listeners.emplace();
    _listeners->add(kit::JoystickEvent::BUTTON_DOWN, [this](kit::Event& e) { button_Down(e); });
    _listeners->add(kit::JoystickEvent::BUTTON_UP, [this](kit::Event& e) { button_Up(e); });
    _listeners->add(kit::JoystickEvent::AXIS_MOVE, [this](kit::Event& e) { axis_Move(e); });
}

double GamepadUtil::getAxis() { return axis; }

int32_t GamepadUtil::getLastbuttonUp() {
    const int32_t button = lastbuttonUp;
    lastbuttonUp = -1;
    return button;
}

int32_t GamepadUtil::getControllerId() { return device; }

const std::map<int32_t, int32_t>& GamepadUtil::getPressedbuttons() { return pressedbuttons; }

void GamepadUtil::clear() {
    if (pressedbuttons.contains(PadButtons::L1) || pressedbuttons.contains(PadButtons::R1)) {
        // If either run button is present, both are put back and every other button is dropped;
        // for example, {A, L1} becomes {L1, R1}.
        pressedbuttons = {{PadButtons::L1, PadButtons::L1}, {PadButtons::R1, PadButtons::R1}};
    } else {
        pressedbuttons.clear();
    }
}

void GamepadUtil::axis_Move(kit::Event& event) {
    // An axis event that carries no axis values sets the axis to 0.
    if (auto* j = ofDevice(event, device)) axis = j->axis.empty() ? 0 : j->axis[0];
}

void GamepadUtil::button_Up(kit::Event& event) {
    if (auto* j = ofDevice(event, device)) {
        lastbuttonUp = j->id;
        pressedbuttons.clear();
    }
}

void GamepadUtil::button_Down(kit::Event& event) {
    if (auto* j = ofDevice(event, device)) pressedbuttons[j->id] = j->id;
}

void GamepadUtil::destroy() { _listeners.reset(); }

}  // namespace utils
