#pragma once
// Minimal keyboard device: listed, updated and reset by the input list; its own behaviour arrives
// with the input devices.
#include "nyx/interfaces/INyxInput.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::input::keyboard {

class NyxKeyboard : public interfaces::INyxInput, public util::Reflectable {
public:
    NyxKeyboard() = default;
    ~NyxKeyboard() override = default;

    void destroy() override {}
    void onFocusLost() override {}
    void onFocus() override {}
    void update() override {}
    void reset() override {}
};

}  // namespace nyx::input::keyboard
