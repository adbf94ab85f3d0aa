#pragma once
// Minimal focus-lost overlay: a kit sprite shown while the window has lost the focus.
#include "kit/Sprite.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::system::ui {

class NyxFocusLostScreen : public kit::Sprite, public util::Reflectable {
public:
    NyxFocusLostScreen();
    ~NyxFocusLostScreen() override = default;

    // Redraws the overlay for the current stage size.
    virtual void draw() {}
};

}  // namespace nyx::system::ui
