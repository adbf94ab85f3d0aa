/*
 * Owns the touch records. Stage touch events look up a record by its touch-point id, and a begin
 * takes one from the pool or creates it when none is listed. update, run once per step, ages every
 * listed record and retires the ones back at RELEASED. A record sits in both list and
 * _touchesCache while listed, and only in _inactiveTouches once retired; update and reset keep
 * those sides in step.
 */
#include "nyx/input/touch/NyxTouchManager.h"

#include "kit/Multitouch.h"
#include "kit/TouchEvent.h"
#include "nyx/input/keyboard/NyxKey.h"

namespace nyx::input::touch {

using keyboard::NyxKey;

void NyxTouchManager::registerClass() {
    util::NyxReflect::define<NyxTouchManager>("nyx.input.touch.NyxTouchManager").factory<>().done();
}

int32_t NyxTouchManager::maxTouchPoints = 0;

NyxTouchManager::NyxTouchManager() {
    // The static is overwritten by every manager that is constructed.
    maxTouchPoints = kit::Multitouch::get_maxTouchPoints();
    kit::Multitouch::set_inputMode(kit::MultitouchInputMode::TOUCH_POINT);
    _listeners.add(kit::TouchEvent::TOUCH_BEGIN, [this](kit::Event& e) {
        if (auto* t = e.as<kit::TouchEvent>()) handleTouchBegin(*t);
    });
    _listeners.add(kit::TouchEvent::TOUCH_END, [this](kit::Event& e) {
        if (auto* t = e.as<kit::TouchEvent>()) handleTouchEnd(*t);
    });
    _listeners.add(kit::TouchEvent::TOUCH_MOVE, [this](kit::Event& e) {
        if (auto* t = e.as<kit::TouchEvent>()) handleTouchMove(*t);
    });
}

std::shared_ptr<NyxTouch> NyxTouchManager::getByID(int32_t TouchPointID) {
    const auto found = _touchesCache.find(TouchPointID);
    return found == _touchesCache.end() ? nullptr : found->second;
}

std::shared_ptr<NyxTouch> NyxTouchManager::getFirst() { return list.empty() ? nullptr : list.front(); }

void NyxTouchManager::handleTouchBegin(kit::TouchEvent& FlashEvent) {
    // A begin for an id that is still listed reuses that record. A held record stays PRESSED,
    // while one that is JUST_RELEASED or RELEASED becomes JUST_PRESSED again.
    if (auto touch = getByID(FlashEvent.touchPointID)) {
        touch->updatePosition(FlashEvent.stageX, FlashEvent.stageY);
        touch->_current = touch->_current > NyxKey::RELEASED ? NyxKey::PRESSED : NyxKey::JUST_PRESSED;
    } else {
        recycle(FlashEvent.stageX, FlashEvent.stageY, FlashEvent.touchPointID)->_current = NyxKey::JUST_PRESSED;
    }
}

void NyxTouchManager::handleTouchEnd(kit::TouchEvent& FlashEvent) {
    if (auto touch = getByID(FlashEvent.touchPointID)) {
        // Ends for unknown ids are ignored. An end for a record that is not held leaves it
        // RELEASED, so update retires it.
        touch->_current = touch->_current > NyxKey::RELEASED ? NyxKey::JUST_RELEASED : NyxKey::RELEASED;
    }
}

void NyxTouchManager::handleTouchMove(kit::TouchEvent& FlashEvent) {
    if (auto touch = getByID(FlashEvent.touchPointID)) touch->updatePosition(FlashEvent.stageX, FlashEvent.stageY);
}

std::shared_ptr<NyxTouch> NyxTouchManager::recycle(double X, double Y, int32_t PointID) {
    std::shared_ptr<NyxTouch> touch;
    if (!_inactiveTouches.empty()) {
        touch = _inactiveTouches.back();
        _inactiveTouches.pop_back();
        // reset clears the old state and sets the new id before the record is listed again.
        touch->reset(X, Y, PointID);
    } else {
        touch = std::make_shared<NyxTouch>(X, Y, PointID);
    }
    return add(touch);
}

std::shared_ptr<NyxTouch> NyxTouchManager::add(const std::shared_ptr<NyxTouch>& Touch) {
    if (!Touch) return Touch;
    list.push_back(Touch);
    // A direct add with an id already cached replaces the map entry, but both records stay in
    // list.
    _touchesCache[Touch->touchPointID] = Touch;
    return Touch;
}

void NyxTouchManager::update() {
    // The walk goes backwards so that erasing index i does not shift the indices still to be
    // visited.
    for (size_t i = list.size(); i-- > 0;) {
        const auto touch = list[i];
        if (!touch) continue;
        if (touch->_current != NyxKey::RELEASED) {
            touch->update();
        } else {
            // Touch trace: an end gives JUST_RELEASED, the next update makes the swipe, the one
            // after makes it RELEASED, and a third update retires the record here.
            touch->deactivate();
            _touchesCache.erase(touch->touchPointID);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            _inactiveTouches.push_back(touch);
        }
    }
}

void NyxTouchManager::reset() {
    // Every listed record goes to the pool with no swipe; the records already pooled stay.
    _touchesCache.clear();
    for (const auto& touch : list) {
        if (!touch) continue;
        touch->deactivate();
        _inactiveTouches.push_back(touch);
    }
    list.clear();
}

void NyxTouchManager::onFocusLost() { reset(); }

void NyxTouchManager::onFocus() {}

NyxTouchManager::Touches NyxTouchManager::withState(Touches* TouchArray, int32_t State) const {
    Touches result;
    for (const auto& touch : list) {
        if (touch && touch->_current == State) result.push_back(touch);
    }
    // The given vector is overwritten, not appended to.
    if (TouchArray) *TouchArray = result;
    return result;
}

NyxTouchManager::Touches NyxTouchManager::justStarted(Touches* TouchArray) {
    return withState(TouchArray, NyxKey::JUST_PRESSED);
}

NyxTouchManager::Touches NyxTouchManager::justReleased(Touches* TouchArray) {
    return withState(TouchArray, NyxKey::JUST_RELEASED);
}

// Both listed and pooled records are destroyed, so none can be recycled afterwards.
void NyxTouchManager::destroy() {
    for (const auto& touch : list) {
        if (touch) touch->destroy();
    }
    list.clear();
    for (const auto& touch : _inactiveTouches) {
        if (touch) touch->destroy();
    }
    _inactiveTouches.clear();
    _touchesCache.clear();
}

}  // namespace nyx::input::touch
