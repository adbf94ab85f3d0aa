/*
 * Forwards lifecycle calls to each listed input device and gives four device types named,
 * non-template entries into add.
 */
#include "nyx/system/frontEnds/InputFrontEnd.h"

#include "nyx/input/gamepad/NyxGamepadManager.h"
#include "nyx/input/keyboard/NyxKeyboard.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/input/touch/NyxTouchManager.h"

namespace nyx::system::frontEnds {

std::shared_ptr<input::keyboard::NyxKeyboard> InputFrontEnd::add_nyx_input_keyboard_NyxKeyboard(
    const std::shared_ptr<input::keyboard::NyxKeyboard>& input) {
    // Each wrapper instantiates add for one concrete type, so a device is refused when another of
    // the same simple class name is already listed.
    return add(input);
}
std::shared_ptr<input::mouse::NyxMouse> InputFrontEnd::add_nyx_input_mouse_NyxMouse(
    const std::shared_ptr<input::mouse::NyxMouse>& input) {
    return add(input);
}
std::shared_ptr<input::touch::NyxTouchManager> InputFrontEnd::add_nyx_input_touch_NyxTouchManager(
    const std::shared_ptr<input::touch::NyxTouchManager>& input) {
    return add(input);
}
std::shared_ptr<input::gamepad::NyxGamepadManager>
InputFrontEnd::add_nyx_input_gamepad_NyxGamepadManager(
    const std::shared_ptr<input::gamepad::NyxGamepadManager>& input) {
    return add(input);
}

void InputFrontEnd::forEach(void (interfaces::INyxInput::*operation)()) {
    // By index: a device may add to the list while it is called.
    for (size_t i = 0; i < list.size(); i++) {
        // The pointer is copied, not referenced. A push_back during the call may reallocate the
        // vector and leave a reference dangling, and the copy also keeps the device alive through
        // the call.
        auto device = list[i];
        // The call through the member pointer is dispatched virtually, so each device's own
        // override runs.
        if (device) ((*device).*operation)();
    }
}

void InputFrontEnd::destroy() { forEach(&interfaces::INyxInput::destroy); }
void InputFrontEnd::onFocusLost() { forEach(&interfaces::INyxInput::onFocusLost); }
void InputFrontEnd::onFocus() { forEach(&interfaces::INyxInput::onFocus); }
void InputFrontEnd::update() { forEach(&interfaces::INyxInput::update); }
void InputFrontEnd::reset() { forEach(&interfaces::INyxInput::reset); }

}  // namespace nyx::system::frontEnds
