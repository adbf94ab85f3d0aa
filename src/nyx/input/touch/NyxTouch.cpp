/*
 * Keeps one finger's state and position. The manager feeds stage coordinates to updatePosition,
 * which converts them into the game object's pixels and then derives floored screen coordinates
 * and the world point on the default camera. The manager's event handlers change _current. update,
 * run once per step, ages the state, stamps the press point and tick count, and on a seen release
 * pushes a swipe onto NyxG::swipes. reset and deactivate return the record to RELEASED so the
 * manager can pool it.
 */
#include "nyx/input/touch/NyxTouch.h"

#include <cmath>

#include "kit/Num.h"
#include "kit/Point.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/NyxObject.h"
#include "nyx/group/NyxTypedGroup.h"
#include "nyx/input/CameraPositions.h"
#include "nyx/input/NyxSwipe.h"
#include "nyx/input/keyboard/NyxKey.h"

namespace nyx::input::touch {

using keyboard::NyxKey;
using util::NyxPoint;

NyxTouch::NyxTouch(double X, double Y, int32_t PointID)
    : _justPressedPosition(std::make_shared<NyxPoint>()),
      _flashPoint(std::make_shared<kit::Point>()),
      _globalScreenPosition(std::make_shared<NyxPoint>()),
      _point(std::make_shared<NyxPoint>()) {
    // The member points are built in the initializer list first, because updatePosition returns
    // early while either of its points is null.
    updatePosition(X, Y);
    touchPointID = PointID;
}

bool NyxTouch::get_isActive() const { return _current != NyxKey::RELEASED; }
bool NyxTouch::get_justReleased() const { return _current == NyxKey::JUST_RELEASED; }
bool NyxTouch::get_justPressed() const { return _current == NyxKey::JUST_PRESSED; }
bool NyxTouch::get_pressed() const { return _current > NyxKey::RELEASED; }

void NyxTouch::updatePosition(double X, double Y) {
    // After destroy() these points are null, so positions stop changing.
    if (!_flashPoint || !_globalScreenPosition) return;
    _flashPoint->setTo(X, Y);
    // Without a game object, stage coordinates are used unchanged as game pixels.
    if (NyxG::game) *_flashPoint = NyxG::game->globalToLocal(*_flashPoint);
    _globalScreenPosition->x = _flashPoint->x;
    _globalScreenPosition->y = _flashPoint->y;
    updateCursor();
}

void NyxTouch::updateCursor() {
    if (!_globalScreenPosition) return;
    const auto& camera = NyxG::camera;
    const double cx = camera ? camera->x : 0;
    const double cy = camera ? camera->y : 0;
    const double zoom = camera ? camera->zoom : 1;
    // Worked example: with the camera at x 10 and zoom 2, a global x of 35 gives floor(12.5), so
    // screenX is 12; a scroll.x of 100 then makes x 112. Without a camera the offset is 0 and the
    // zoom is 1.
    screenX = kit::toInt(std::floor((_globalScreenPosition->x - cx) / zoom));
    screenY = kit::toInt(std::floor((_globalScreenPosition->y - cy) / zoom));
    x = screenX + (camera && camera->scroll ? camera->scroll->x : 0);
    y = screenY + (camera && camera->scroll ? camera->scroll->y : 0);
}

void NyxTouch::update() {
    // Same two-update aging as the mouse buttons: the first update only copies _current into
    // _last, and the second update sees both equal and moves on.
    if (_last == NyxKey::JUST_RELEASED && _current == NyxKey::JUST_RELEASED) {
        _current = NyxKey::RELEASED;
    } else if (_last == NyxKey::JUST_PRESSED && _current == NyxKey::JUST_PRESSED) {
        _current = NyxKey::PRESSED;
    }
    _last = _current;

    const double ticks = NyxG::game ? NyxG::game->ticks : 0;
    if (_current == NyxKey::JUST_PRESSED) {
        // Only one update sees JUST_PRESSED, because the next one turns it into PRESSED, so the
        // press point and tick are stamped once per touch.
        if (_justPressedPosition) _justPressedPosition->set(screenX, screenY);
        _justPressedTimeInTicks = ticks;
    } else if (_current == NyxKey::JUST_RELEASED) {
        // The swipe runs from the stamped floored press point to a new unrounded screen position
        // on NyxG::camera.
        NyxG::swipes.push_back(
            std::make_shared<NyxSwipe>(touchPointID, _justPressedPosition, getScreenPosition(), _justPressedTimeInTicks));
    }
}

// Unlike deactivate, this also takes a new position and id, so a pooled record starts clean.
void NyxTouch::reset(double X, double Y, int32_t PointID) {
    updatePosition(X, Y);
    touchPointID = PointID;
    _current = NyxKey::RELEASED;
    _last = NyxKey::RELEASED;
}

void NyxTouch::deactivate() {
    _current = NyxKey::RELEASED;
    _last = NyxKey::RELEASED;
}

bool NyxTouch::overlaps(const std::shared_ptr<NyxBasic>& ObjectOrGroup, const std::shared_ptr<NyxCamera>& Camera) {
    if (!ObjectOrGroup) return false;
    // Groups recurse through overlaps, so nested groups are walked too; members that do not exist
    // are skipped.
    if (auto group = std::dynamic_pointer_cast<group::NyxTypedGroup<NyxBasic>>(ObjectOrGroup)) {
        const auto members = group->get_members();
        if (!members) return false;
        // The loop is bounded by both length and the vector's size, whichever is smaller.
        for (int32_t i = 0; i < group->length && static_cast<size_t>(i) < members->size(); i++) {
            const auto member = (*members)[static_cast<size_t>(i)];
            if (member && member->exists && overlaps(member, Camera)) return true;
        }
        return false;
    }
    auto object = std::dynamic_pointer_cast<NyxObject>(ObjectOrGroup);
    if (!object) return false;
    // The touch as a point handle that owns nothing: it lives for this call.
    return object->overlapsPoint(std::shared_ptr<NyxPoint>(std::shared_ptr<NyxPoint>(), this), true, Camera);
}

std::shared_ptr<NyxPoint> NyxTouch::getScreenPosition(const std::shared_ptr<NyxCamera>& Camera,
                                                      std::shared_ptr<NyxPoint> point) {
    // After destroy() the global position is null, and 0,0 is used instead.
    const double gx = _globalScreenPosition ? _globalScreenPosition->x : 0;
    const double gy = _globalScreenPosition ? _globalScreenPosition->y : 0;
    return screenPositionOn(Camera ? Camera : NyxG::camera, gx, gy, std::move(point));
}

std::shared_ptr<NyxPoint> NyxTouch::getWorldPosition(const std::shared_ptr<NyxCamera>& Camera,
                                                     std::shared_ptr<NyxPoint> point) {
    const double gx = _globalScreenPosition ? _globalScreenPosition->x : 0;
    const double gy = _globalScreenPosition ? _globalScreenPosition->y : 0;
    return worldPositionOn(Camera ? Camera : NyxG::camera, gx, gy, std::move(point));
}

// The record is unusable after this; updatePosition and updateCursor become no-ops.
void NyxTouch::destroy() {
    _justPressedPosition = nullptr;
    _flashPoint = nullptr;
    _globalScreenPosition = nullptr;
    _point = nullptr;
}

}  // namespace nyx::input::touch
