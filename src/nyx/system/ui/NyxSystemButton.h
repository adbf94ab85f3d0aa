#pragma once
// A small icon button made of kit display objects, drawn on the stage outside the cameras. It
// reacts to the kit's mouse events on itself, calls its handler on a click (down and up on the
// button) and, in toggle mode, shows the toggled state as a faded picture.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/Bitmap.h"
#include "kit/BitmapData.h"
#include "kit/EventDispatcher.h"
#include "kit/Sprite.h"
#include "nyx/interfaces/INyxDestroyable.h"
#include "nyx/util/NyxReflect.h"

namespace kit {
class MouseEvent;
}

namespace nyx::system::ui {

class NyxSystemButton : public kit::Sprite, public interfaces::INyxDestroyable, public util::Reflectable {
public:
    static constexpr double TOGGLED_ALPHA = 0.3;
    static constexpr double UNTOGGLED_ALPHA = 1.0;
    // Taken off while the pointer is over the button.
    static constexpr double HOVER_FADE = 0.2;

    // Called on every click; may be null.
    std::function<void()> upHandler;
    // False: clicks are ignored (hovering still fades).
    bool enabled = true;
    bool toggleMode = false;
    // Write through set_toggled.
    bool toggled = false;
    std::shared_ptr<kit::Bitmap> _icon;
    // A button went down on the button and has not yet been released on it.
    bool _mouseDown = false;

    static void registerClass();

    explicit NyxSystemButton(const std::shared_ptr<kit::BitmapData>& Icon = nullptr,
                             std::function<void()> UpHandler = nullptr, bool ToggleMode = false);
    // Removes its listeners when destroy() was never called.
    ~NyxSystemButton() override;

    virtual bool set_toggled(bool Value);
    virtual void onMouseOut(kit::MouseEvent* E = nullptr);
    virtual void onMouseOver(kit::MouseEvent* E = nullptr);
    virtual void onMouseDown(kit::MouseEvent* E = nullptr);
    virtual void onMouseUp(kit::MouseEvent* E = nullptr);
    void destroy() override;
    virtual void changeIcon(const std::shared_ptr<kit::BitmapData>& Icon);

private:
    // The hover fade is taken from, and given back to, the alpha the button rests at, so
    // repeated or unpaired over and out events and toggles while hovered never drift it.
    bool _hovered = false;
    double _restAlpha = 1;
    std::vector<std::pair<std::string, kit::ListenerId>> _listeners;

    void removeListeners();
};

}  // namespace nyx::system::ui
