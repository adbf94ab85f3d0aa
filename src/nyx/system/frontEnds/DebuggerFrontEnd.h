#pragma once
// The debugger: no overlay in this build. Only `precision` is read, by the debug strings.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "nyx/system/debug/ButtonAlignment.h"
#include "nyx/system/debug/DebuggerLayout.h"

namespace kit {
class BitmapData;
}

namespace nyx::system::ui {
class NyxSystemButton;
}

namespace nyx::system::frontEnds {

class DebuggerFrontEnd {
public:
    virtual ~DebuggerFrontEnd() = default;

    bool visible = false;
    std::vector<std::string> toggleKeys{"GRAVEACCENT", "BACKSLASH"};
    int precision = 3;
    bool drawDebug = false;

    virtual bool set_visible(bool value) { return visible = value; }
    virtual void removeButton(const std::shared_ptr<ui::NyxSystemButton>& /*button*/,
                              bool /*updateLayout*/ = true) {}
    // No button is made.
    virtual std::shared_ptr<ui::NyxSystemButton> addButton(
        debug::ButtonAlignment /*position*/, const std::shared_ptr<kit::BitmapData>& /*icon*/,
        const std::function<void()>& /*upHandler*/, bool /*toggleMode*/ = false,
        bool /*updateLayout*/ = false) {
        return nullptr;
    }
    virtual void resetLayout() {}
    virtual void setLayout(debug::DebuggerLayout /*layout*/) {}
};

}  // namespace nyx::system::frontEnds
