#pragma once
// Minimal mouse device: a point with the screen position fields and the cursor flags; its
// own behaviour arrives with the input devices.
#include <cstdint>
#include <memory>

#include "nyx/interfaces/INyxInput.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxReflect.h"

namespace kit {
class Sprite;
}

namespace nyx::input::mouse {

class NyxMouse : public util::NyxPoint, public interfaces::INyxInput, public util::Reflectable {
public:
    int32_t screenX = 0;
    int32_t screenY = 0;
    bool useSystemCursor = false;
    bool visible = true;

    explicit NyxMouse(std::shared_ptr<kit::Sprite> CursorContainer = nullptr);
    ~NyxMouse() override = default;

    void destroy() override;
    void onFocusLost() override {}
    void onFocus() override {}
    void update() override {}
    void reset() override {}

    virtual bool set_visible(bool Visible) { return visible = Visible; }
    // Applies the visible flag again once the first state of a reset exists.
    virtual void onGameStart() { set_visible(visible); }

    std::shared_ptr<kit::Sprite> get_cursorContainer() const { return _cursorContainer; }

private:
    std::shared_ptr<kit::Sprite> _cursorContainer;
};

}  // namespace nyx::input::mouse
