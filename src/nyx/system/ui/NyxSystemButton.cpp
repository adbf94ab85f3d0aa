/*
 * Wires four mouse listeners in its constructor and keeps their ids, so either destroy() or the
 * destructor can detach them. Mouse over fades the alpha by HOVER_FADE from a remembered rest
 * alpha and mouse out restores it. A down then an up on the button flips toggled and calls
 * upHandler.
 */
#include "nyx/system/ui/NyxSystemButton.h"

#include <utility>

#include "kit/MouseEvent.h"

namespace nyx::system::ui {

void NyxSystemButton::registerClass() {
    util::NyxReflect::define<NyxSystemButton>("nyx.system.ui.NyxSystemButton")
        .field("enabled", &NyxSystemButton::enabled)
        .field("toggleMode", &NyxSystemButton::toggleMode)
        .property("toggled", &NyxSystemButton::toggled, &NyxSystemButton::set_toggled)
        .field("_mouseDown", &NyxSystemButton::_mouseDown)
        .method("destroy", &NyxSystemButton::destroy)
        .done();
}

NyxSystemButton::NyxSystemButton(const std::shared_ptr<kit::BitmapData>& Icon, std::function<void()> UpHandler,
                                 bool ToggleMode) {
    if (Icon) {
        _icon = std::make_shared<kit::Bitmap>(Icon);
        addChild(_icon);
    }
    upHandler = std::move(UpHandler);
    toggleMode = ToggleMode;
    // Each listener's type and id are kept so removeListeners can take exactly these off.
    auto listen = [this](const char* type, void (NyxSystemButton::*handler)(kit::MouseEvent*)) {
        _listeners.emplace_back(type, addEventListener(type, [this, handler](kit::Event& e) {
                                    (this->*handler)(dynamic_cast<kit::MouseEvent*>(&e));
                                }));
    };
    listen(kit::MouseEvent::MOUSE_UP, &NyxSystemButton::onMouseUp);
    listen(kit::MouseEvent::MOUSE_DOWN, &NyxSystemButton::onMouseDown);
    listen(kit::MouseEvent::MOUSE_OUT, &NyxSystemButton::onMouseOut);
    listen(kit::MouseEvent::MOUSE_OVER, &NyxSystemButton::onMouseOver);
}

NyxSystemButton::~NyxSystemButton() { removeListeners(); }

void NyxSystemButton::removeListeners() {
    for (const auto& [type, id] : _listeners) removeEventListener(type, id);
    _listeners.clear();
}

bool NyxSystemButton::set_toggled(bool Value) {
    if (toggleMode) {
        _restAlpha = Value ? TOGGLED_ALPHA : UNTOGGLED_ALPHA;
        // While hovered the new rest alpha shows faded at once; the fade is given back on mouse
        // out.
        set_alpha(_hovered ? _restAlpha - HOVER_FADE : _restAlpha);
    }
    toggled = Value;
    return Value;
}

void NyxSystemButton::onMouseOver(kit::MouseEvent*) {
    if (_hovered) return;
    _hovered = true;
    // The rest alpha is read from the present alpha, so an alpha set from outside between hovers
    // is kept.
    _restAlpha = get_alpha();
    set_alpha(_restAlpha - HOVER_FADE);
}

void NyxSystemButton::onMouseOut(kit::MouseEvent*) {
    if (!_hovered) return;
    _hovered = false;
    set_alpha(_restAlpha);
}

void NyxSystemButton::onMouseDown(kit::MouseEvent*) { _mouseDown = true; }

void NyxSystemButton::onMouseUp(kit::MouseEvent*) {
    // Mouse out does not clear _mouseDown: down, leave, return and release still counts as a
    // click.
    if (!enabled || !_mouseDown) return;
    // Toggled flips on every click, even outside toggle mode, where only the alpha stays
    // unchanged.
    set_toggled(!toggled);
    _mouseDown = false;
    // Copied: the handler may destroy the button.
    if (auto handler = upHandler) handler();
}

void NyxSystemButton::changeIcon(const std::shared_ptr<kit::BitmapData>& Icon) {
    // The old icon is removed only if it is still this button's child.
    if (_icon && _icon->get_parent() == this) removeChild(_icon);
    _icon = std::make_shared<kit::Bitmap>(Icon);
    addChild(_icon);
}

void NyxSystemButton::destroy() {
    removeListeners();
    _icon = nullptr;
    upHandler = nullptr;
}

}  // namespace nyx::system::ui
