#pragma once
// One game-pad button on the key-state scale.
#include <cstdint>

namespace nyx::input::gamepad {

class NyxGamepadButton {
public:
    int32_t last;
    int32_t current;
    // The button number as the kit's events give it.
    int32_t id;

    explicit NyxGamepadButton(int32_t ID, int32_t Current = 0, int32_t Last = 0)
        : last(Last), current(Current), id(ID) {}
    virtual ~NyxGamepadButton() = default;

    virtual void reset() {
        current = 0;
        last = 0;
    }
};

}  // namespace nyx::input::gamepad
