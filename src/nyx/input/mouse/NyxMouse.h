#pragma once
// The mouse device (NyxG::mouse). The point itself is the pointer's world position on the
// default camera; screenX and screenY its screen position there. Three buttons on the
// key-state scale (with FAST_PRESS_RELEASE), the wheel of the last step, and a cursor: a
// picture in the game's input container (above all cameras) or, on request, the system one.
#include <cstdint>
#include <memory>

#include "nyx/input/StageListeners.h"
#include "nyx/input/mouse/NyxMouseButton.h"
#include "nyx/interfaces/INyxInput.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxReflect.h"
#include "nyx/util/loaders/GraphicSource.h"

namespace kit {
class Bitmap;
class BitmapData;
class Event;
class MouseEvent;
class Sprite;
}  // namespace kit

namespace nyx {
class NyxCamera;
}
namespace nyx::system::replay {
class MouseRecord;
}

namespace nyx::input::mouse {

class NyxMouse : public util::NyxPoint, public interfaces::INyxInput, public util::Reflectable {
public:
    static void registerClass();
    // The pointer in the game object's pixels, floored to whole numbers.
    std::shared_ptr<util::NyxPoint> _globalScreenPosition;
    // Scratch for the screen position.
    std::shared_ptr<util::NyxPoint> _point;
    int32_t _lastWheel = 0;
    int32_t _lastY = 0;
    int32_t _lastX = 0;
    bool _visibleWhenFocusLost = true;
    bool _wheelUsed = false;
    // A cursor bitmap owned by the mouse; destroy() disposes it.
    std::shared_ptr<kit::BitmapData> _cursorBitmapData;
    // The picture shown in cursorContainer; null until the first load().
    std::shared_ptr<kit::Bitmap> _cursor;
    std::shared_ptr<NyxMouseButton> _rightButton;
    std::shared_ptr<NyxMouseButton> _middleButton;
    std::shared_ptr<NyxMouseButton> _leftButton;
    // Properties: read directly, write through set_useSystemCursor and set_visible.
    bool useSystemCursor = false;
    bool visible = true;
    std::shared_ptr<kit::Sprite> cursorContainer;
    // Truncated toward zero.
    int32_t screenY = 0;
    int32_t screenX = 0;
    // Delta of the last wheel event, kept for the one step after it.
    int32_t wheel = 0;

    // Listens to the stage's button, wheel and leave events and hides the system cursor;
    // the container (may be null) is the cursor's parent.
    explicit NyxMouse(std::shared_ptr<kit::Sprite> CursorContainer = nullptr);
    ~NyxMouse() override = default;

    // Puts a recorded step back: left button state, wheel, pointer position.
    virtual void playback(const system::replay::MouseRecord& Record);
    // The step's record, or null when the pointer, the left button and the wheel report nothing.
    virtual std::shared_ptr<system::replay::MouseRecord> record();
    virtual bool set_visible(bool Visible);
    virtual bool set_useSystemCursor(bool Value);
    virtual void hideSystemCursor();
    virtual void showSystemCursor();
    virtual bool get_justReleasedMiddle() const;
    virtual bool get_justPressedMiddle() const;
    virtual bool get_pressedMiddle() const;
    virtual bool get_justReleasedRight() const;
    virtual bool get_justPressedRight() const;
    virtual bool get_pressedRight() const;
    virtual bool get_justReleased() const;
    virtual bool get_justPressed() const;
    virtual bool get_pressed() const;
    // Releases the right and middle buttons; a held left button stays.
    virtual void onMouseLeave(kit::Event* E = nullptr);
    virtual void onMouseWheel(kit::MouseEvent& FlashEvent);
    // Screen and world positions on the default camera from the global position.
    virtual void updateCursor();
    // Shows the cursor as `visible` says, loading the built-in arrow when none is loaded.
    virtual void onGameStart();
    void onFocusLost() override;
    void onFocus() override;
    void update() override;
    void reset() override;
    // Without a camera, NyxG::camera; without a point, a new one. Not rounded.
    virtual std::shared_ptr<util::NyxPoint> getScreenPosition(const std::shared_ptr<NyxCamera>& Camera = nullptr,
                                                              std::shared_ptr<util::NyxPoint> point = nullptr);
    virtual std::shared_ptr<util::NyxPoint> getWorldPosition(const std::shared_ptr<NyxCamera>& Camera = nullptr,
                                                             std::shared_ptr<util::NyxPoint> point = nullptr);
    // Back to the built-in arrow while the cursor is shown; otherwise the picture is dropped.
    virtual void unload();
    // A bitmap class, a bitmap or an asset id; anything else (or an id or class that gives no
    // picture) loads the built-in arrow. Offsets place the picture relative to the pointer.
    virtual void load(const util::loaders::GraphicSource& Graphic = nullptr, double Scale = 1,
                      int32_t XOffset = 0, int32_t YOffset = 0);
    // Drops the container, the cursor, the points and the buttons; the stage listeners stay.
    void destroy() override;

private:
    double gameX() const { return _globalScreenPosition ? _globalScreenPosition->x : 0; }
    double gameY() const { return _globalScreenPosition ? _globalScreenPosition->y : 0; }

    StageListeners _listeners;
};

}  // namespace nyx::input::mouse
