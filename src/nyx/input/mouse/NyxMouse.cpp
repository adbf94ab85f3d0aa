/*
 * Tracks the pointer position, the three buttons and the wheel for the game. Stage mouse events
 * drive the buttons and the wheel between steps. Each update() reads the game's pointer position,
 * moves the drawn cursor, derives screen and world positions through the camera, ages the button
 * states and clears a wheel value that has had its step. The drawn cursor is a Bitmap child of
 * cursorContainer, shown in place of the system pointer unless useSystemCursor is set. record()
 * and playback() carry the pointer, the left button and the wheel through replays.
 */
#include "nyx/input/mouse/NyxMouse.h"

#include <cmath>

#include "kit/Assets.h"
#include "kit/Bitmap.h"
#include "kit/BitmapData.h"
#include "kit/Mouse.h"
#include "kit/MouseEvent.h"
#include "kit/Num.h"
#include "kit/Sprite.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/input/CameraPositions.h"
#include "nyx/input/mouse/GraphicCursor.h"
#include "nyx/system/replay/MouseRecord.h"

namespace nyx::input::mouse {

using util::NyxPoint;

void NyxMouse::registerClass() {
    util::NyxReflect::define<NyxMouse>("nyx.input.mouse.NyxMouse").factory<>().done();
}

NyxMouse::NyxMouse(std::shared_ptr<kit::Sprite> CursorContainer) : cursorContainer(std::move(CursorContainer)) {
    // The cursor never takes mouse events itself.
    if (cursorContainer) {
        cursorContainer->set_mouseChildren(false);
        cursorContainer->set_mouseEnabled(false);
    }
    // _point is scratch space for the screen position; _globalScreenPosition holds the pointer in
    // floored game pixels.
    _point = std::make_shared<NyxPoint>();
    _globalScreenPosition = std::make_shared<NyxPoint>();

    _leftButton = std::make_shared<NyxMouseButton>(NyxMouseButton::LEFT);
    _middleButton = std::make_shared<NyxMouseButton>(NyxMouseButton::MIDDLE);
    _rightButton = std::make_shared<NyxMouseButton>(NyxMouseButton::RIGHT);
    // The listeners reach the buttons through the mouse, so a destroyed mouse ignores events.
    auto button = [this](std::shared_ptr<NyxMouseButton> NyxMouse::*which, bool down) {
        return [this, which, down](kit::Event& e) {
            if (const auto& b = this->*which) down ? b->onDown(e.as<kit::MouseEvent>()) : b->onUp(e.as<kit::MouseEvent>());
        };
    };
    // Each button has its own down and up events.
    _listeners.add(kit::MouseEvent::MOUSE_DOWN, button(&NyxMouse::_leftButton, true));
    _listeners.add(kit::MouseEvent::MOUSE_UP, button(&NyxMouse::_leftButton, false));
    _listeners.add(kit::MouseEvent::MIDDLE_MOUSE_DOWN, button(&NyxMouse::_middleButton, true));
    _listeners.add(kit::MouseEvent::MIDDLE_MOUSE_UP, button(&NyxMouse::_middleButton, false));
    _listeners.add(kit::MouseEvent::RIGHT_MOUSE_DOWN, button(&NyxMouse::_rightButton, true));
    _listeners.add(kit::MouseEvent::RIGHT_MOUSE_UP, button(&NyxMouse::_rightButton, false));
    _listeners.add(kit::Event::MOUSE_LEAVE, [this](kit::Event& e) { onMouseLeave(&e); });
    _listeners.add(kit::MouseEvent::MOUSE_WHEEL, [this](kit::Event& e) {
        if (auto* m = e.as<kit::MouseEvent>()) onMouseWheel(*m);
    });
    // The system pointer starts hidden; set_visible and set_useSystemCursor decide later which
    // pointer shows.
    kit::Mouse::hide();
}

void NyxMouse::update() {
    if (NyxG::game && _globalScreenPosition) {
        // floor before conversion rounds toward minus infinity: 10.7 gives 10 and -0.5 gives -1,
        // so a pointer just off the left edge gets a negative coordinate.
        _globalScreenPosition->x = kit::toInt(std::floor(NyxG::game->get_mouseX()));
        _globalScreenPosition->y = kit::toInt(std::floor(NyxG::game->get_mouseY()));
    }
    // While the mouse is hidden the container stays where it was.
    if (visible && cursorContainer && _globalScreenPosition) {
        cursorContainer->set_x(_globalScreenPosition->x);
        cursorContainer->set_y(_globalScreenPosition->y);
    }
    // Positions are refreshed before the buttons age, so this step's queries see the new pointer.
    updateCursor();
    for (const auto& button : {_leftButton, _middleButton, _rightButton}) {
        if (button) button->update();
    }
    // Trace: a wheel event sets delta 3 and the flag. This update keeps 3 and clears the flag, and
    // the next update sets wheel to 0. So each delta is readable for one step.
    if (!_wheelUsed) wheel = 0;
    _wheelUsed = false;
}

void NyxMouse::updateCursor() {
    if (!_point) return;
    getScreenPosition(NyxG::camera, _point);
    // screenX and screenY take the camera-relative point through kit::toInt.
    screenX = kit::toInt(_point->x);
    screenY = kit::toInt(_point->y);
    // The mouse itself is the world position; a plain handle on it that owns nothing.
    getWorldPosition(NyxG::camera, std::shared_ptr<NyxPoint>(std::shared_ptr<NyxPoint>(), this));
}

std::shared_ptr<NyxPoint> NyxMouse::getScreenPosition(const std::shared_ptr<NyxCamera>& Camera,
                                                      std::shared_ptr<NyxPoint> point) {
    // A null camera falls back to NyxG::camera.
    return screenPositionOn(Camera ? Camera : NyxG::camera, gameX(), gameY(), std::move(point));
}

std::shared_ptr<NyxPoint> NyxMouse::getWorldPosition(const std::shared_ptr<NyxCamera>& Camera,
                                                     std::shared_ptr<NyxPoint> point) {
    return worldPositionOn(Camera ? Camera : NyxG::camera, gameX(), gameY(), std::move(point));
}

void NyxMouse::reset() {
    // Only button states are cleared; position and wheel are left to the next update.
    for (const auto& button : {_leftButton, _middleButton, _rightButton}) {
        if (button) button->reset();
    }
}

void NyxMouse::onFocusLost() {
    // Remembered so onFocus can restore it. The system pointer is shown while the game lacks
    // focus.
    _visibleWhenFocusLost = visible;
    if (visible) set_visible(false);
    kit::Mouse::show();
}

void NyxMouse::onFocus() {
    reset();
    // Reapplying the stored flag returns the system pointer to the state set_useSystemCursor last
    // chose, after onFocusLost showed it.
    set_useSystemCursor(useSystemCursor);
    set_visible(_visibleWhenFocusLost);
}

// Reapplies the stored visibility so the pointer and the cursor match it once the game starts.
void NyxMouse::onGameStart() { set_visible(visible); }

void NyxMouse::onMouseWheel(kit::MouseEvent& FlashEvent) {
    _wheelUsed = true;
    wheel = FlashEvent.delta;
}

void NyxMouse::onMouseLeave(kit::Event*) {
    // Right and middle are released on leaving the stage; the left button keeps its state.
    if (_rightButton) _rightButton->onUp();
    if (_middleButton) _middleButton->onUp();
}

bool NyxMouse::set_visible(bool Visible) {
    if (Visible) {
        if (useSystemCursor) {
            kit::Mouse::show();
        } else {
            // The default cursor is loaded lazily, the first time the drawn cursor is shown.
            if (!_cursor) load();
            if (cursorContainer) cursorContainer->set_visible(true);
            kit::Mouse::hide();
        }
    } else {
        if (cursorContainer) cursorContainer->set_visible(false);
        kit::Mouse::hide();
    }
    // Stored after the calls, so the branches above still see the old value.
    visible = Visible;
    return Visible;
}

bool NyxMouse::set_useSystemCursor(bool Value) {
    if (Value) {
        showSystemCursor();
    } else {
        hideSystemCursor();
    }
    useSystemCursor = Value;
    return Value;
}

void NyxMouse::showSystemCursor() {
    kit::Mouse::show();
    if (cursorContainer) cursorContainer->set_visible(false);
}

void NyxMouse::hideSystemCursor() {
    kit::Mouse::hide();
    // The drawn cursor reappears only if the mouse is meant to be visible.
    if (visible && cursorContainer) cursorContainer->set_visible(true);
}

// The picture a cursor source gives; null when it gives none.
static std::shared_ptr<kit::BitmapData> cursorPicture(const util::loaders::GraphicSource& Graphic) {
    using Kind = util::loaders::GraphicSource::Kind;
    switch (Graphic.get_kind()) {
        case Kind::BITMAP_CLASS:
            if (const util::NyxClass* cls = Graphic.get_bitmapClass()) {
                try {
                    // A class whose instance is not BitmapData gives null through the cast, and a
                    // NyxError from creation also gives null, so load() falls back to
                    // GraphicCursor.
                    return std::dynamic_pointer_cast<kit::BitmapData>(cls->createInstance());
                } catch (const util::NyxError&) {
                    return nullptr;
                }
            }
            return nullptr;
        case Kind::BITMAP_DATA:
            return Graphic.get_bitmapData();
        case Kind::PATH:
            return kit::Assets::getBitmapData(Graphic.get_path());
        default:
            return nullptr;
    }
}

void NyxMouse::load(const util::loaders::GraphicSource& Graphic, double Scale, int32_t XOffset, int32_t YOffset) {
    // The old bitmap is removed before a new one is made, so the container never holds two
    // cursors.
    if (_cursor && cursorContainer && cursorContainer->contains(_cursor)) cursorContainer->removeChild(_cursor);
    auto picture = cursorPicture(Graphic);
    if (!picture) picture = std::make_shared<GraphicCursor>();
    _cursor = std::make_shared<kit::Bitmap>(picture);
    // Offsets are relative to the container, which sits at the pointer: XOffset -12 draws the
    // picture 12 pixels left of the pointer.
    _cursor->set_x(XOffset);
    _cursor->set_y(YOffset);
    // Scale is applied to both axes, so the picture keeps its proportions.
    _cursor->set_scaleX(Scale);
    _cursor->set_scaleY(Scale);
    if (cursorContainer) cursorContainer->addChild(_cursor);
}

void NyxMouse::unload() {
    if (!_cursor) return;
    // While the container is shown, the cursor is replaced by the default one rather than removed,
    // so a visible mouse keeps a picture.
    if (cursorContainer && cursorContainer->get_visible()) {
        load();
    } else {
        if (cursorContainer && cursorContainer->contains(_cursor)) cursorContainer->removeChild(_cursor);
        _cursor = nullptr;
    }
}

// Each getter is false once destroy() has nulled the buttons.
bool NyxMouse::get_pressed() const { return _leftButton && _leftButton->pressed(); }
bool NyxMouse::get_justPressed() const { return _leftButton && _leftButton->justPressed(); }
bool NyxMouse::get_justReleased() const { return _leftButton && _leftButton->justReleased(); }
bool NyxMouse::get_pressedRight() const { return _rightButton && _rightButton->pressed(); }
bool NyxMouse::get_justPressedRight() const { return _rightButton && _rightButton->justPressed(); }
bool NyxMouse::get_justReleasedRight() const { return _rightButton && _rightButton->justReleased(); }
bool NyxMouse::get_pressedMiddle() const { return _middleButton && _middleButton->pressed(); }
bool NyxMouse::get_justPressedMiddle() const { return _middleButton && _middleButton->justPressed(); }
bool NyxMouse::get_justReleasedMiddle() const { return _middleButton && _middleButton->justReleased(); }

std::shared_ptr<system::replay::MouseRecord> NyxMouse::record() {
    if (!_globalScreenPosition || !_leftButton) return nullptr;
    // Nothing is recorded while the pointer and the wheel match the last record and the left
    // button is RELEASED. Any other left state records on every step, even with a still pointer.
    if (_lastX == _globalScreenPosition->x && _lastY == _globalScreenPosition->y &&
        _leftButton->current == NyxMouseButton::RELEASED && _lastWheel == wheel) {
        return nullptr;
    }
    // The stored values are floored whole numbers, so the next comparison is made against what was
    // recorded.
    _lastX = kit::toInt(std::floor(_globalScreenPosition->x));
    _lastY = kit::toInt(std::floor(_globalScreenPosition->y));
    _lastWheel = wheel;
    return std::make_shared<system::replay::MouseRecord>(_lastX, _lastY, _leftButton->current, _lastWheel);
}

void NyxMouse::playback(const system::replay::MouseRecord& Record) {
    // The button state is written directly, without going through the button's event handling.
    if (_leftButton) _leftButton->current = Record.button;
    wheel = Record.wheel;
    if (_globalScreenPosition) {
        _globalScreenPosition->x = Record.x;
        _globalScreenPosition->y = Record.y;
        // The cursor shows the played-back pointer, not the live one.
        if (visible && cursorContainer) {
            cursorContainer->set_x(_globalScreenPosition->x);
            cursorContainer->set_y(_globalScreenPosition->y);
        }
    }
    // Screen and world positions are recomputed at once instead of waiting for the next update().
    updateCursor();
}

void NyxMouse::destroy() {
    // The inherited point state goes first; afterwards every query that checks one of these
    // pointers gives false or null.
    NyxPoint::destroy();
    cursorContainer = nullptr;
    _cursor = nullptr;
    _point = nullptr;
    _globalScreenPosition = nullptr;
    _leftButton = NyxG::safeDestroy(_leftButton);
    _middleButton = NyxG::safeDestroy(_middleButton);
    _rightButton = NyxG::safeDestroy(_rightButton);
    if (_cursorBitmapData) {
        // Only a picture held in _cursorBitmapData is disposed; the shown _cursor is just dropped.
        _cursorBitmapData->dispose();
        _cursorBitmapData = nullptr;
    }
}

}  // namespace nyx::input::mouse
