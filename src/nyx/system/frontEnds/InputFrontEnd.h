#pragma once
// The list of input devices, updated in the order they were added.
#include <memory>
#include <string>
#include <vector>

#include "nyx/interfaces/INyxInput.h"
#include "nyx/system/frontEnds/SimpleClassName.h"

namespace nyx::input {
namespace keyboard {
class NyxKeyboard;
}
namespace mouse {
class NyxMouse;
}
namespace touch {
class NyxTouchManager;
}
namespace gamepad {
class NyxGamepadManager;
}
}  // namespace nyx::input

namespace nyx::system::frontEnds {

class InputFrontEnd {
public:
    std::vector<std::shared_ptr<interfaces::INyxInput>> list;

    virtual ~InputFrontEnd() = default;

    // Appends the device unless one of the same simple class name is listed; returns it
    // either way (a refused device keeps its own listeners but is never updated by the list).
    template <class T>
    std::shared_ptr<T> add(const std::shared_ptr<T>& input) {
        if (!input) return input;
        const std::string name = simpleClassName(*input);
        for (const auto& device : list) {
            if (device && simpleClassName(*device) == name) return input;
        }
        list.push_back(input);
        return input;
    }
    std::shared_ptr<input::keyboard::NyxKeyboard> add_nyx_input_keyboard_NyxKeyboard(
        const std::shared_ptr<input::keyboard::NyxKeyboard>& input);
    std::shared_ptr<input::mouse::NyxMouse> add_nyx_input_mouse_NyxMouse(
        const std::shared_ptr<input::mouse::NyxMouse>& input);
    std::shared_ptr<input::touch::NyxTouchManager> add_nyx_input_touch_NyxTouchManager(
        const std::shared_ptr<input::touch::NyxTouchManager>& input);
    std::shared_ptr<input::gamepad::NyxGamepadManager> add_nyx_input_gamepad_NyxGamepadManager(
        const std::shared_ptr<input::gamepad::NyxGamepadManager>& input);

    // Each calls the operation of that name on every listed device, in list order; the
    // list's length is read again before each call.
    virtual void destroy();
    virtual void onFocusLost();
    virtual void onFocus();
    virtual void update();
    virtual void reset();

private:
    void forEach(void (interfaces::INyxInput::*operation)());
};

}  // namespace nyx::system::frontEnds
