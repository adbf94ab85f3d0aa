#pragma once
// The overlay shown while the window has no focus: the game area darkened, a white "play"
// triangle in its middle and the engine's logo faint in the top-left corner.
#include "kit/Sprite.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::system::ui {

class NyxFocusLostScreen : public kit::Sprite, public util::Reflectable {
public:
    static void registerClass();
    NyxFocusLostScreen();
    ~NyxFocusLostScreen() override = default;

    // Redraws the overlay, in stage pixels, for the present stage and game scale.
    virtual void draw();
};

}  // namespace nyx::system::ui
