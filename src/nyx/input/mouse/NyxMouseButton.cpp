/*
 * Tracks one mouse button on the key-state scale. onDown and onUp change current as events arrive,
 * and update, run once per step, ages those states and stamps the press position and tick count.
 * On a release that an update sees, it pushes a swipe onto NyxG::swipes.
 */
#include "nyx/input/mouse/NyxMouseButton.h"

#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/input/NyxSwipe.h"
#include "nyx/input/mouse/NyxMouse.h"

namespace nyx::input::mouse {

NyxMouseButton::NyxMouseButton(int32_t ID) : _justPressedPosition(std::make_shared<util::NyxPoint>()), _ID(ID) {}

bool NyxMouseButton::justReleased() const { return current == JUST_RELEASED || current == FAST_PRESS_RELEASE; }

bool NyxMouseButton::justPressed() const { return current == JUST_PRESSED || current == FAST_PRESS_RELEASE; }

bool NyxMouseButton::pressed() const { return current > RELEASED; }

void NyxMouseButton::reset() {
    current = RELEASED;
    last = RELEASED;
}

// A down while already held, whether PRESSED or JUST_PRESSED, gives PRESSED, so a repeated down
// never starts a new press.
void NyxMouseButton::onDown(kit::MouseEvent*) { current = current > RELEASED ? PRESSED : JUST_PRESSED; }

void NyxMouseButton::onUp(kit::MouseEvent*) {
    // Down and up before any update saw the press: FAST_PRESS_RELEASE makes justPressed and
    // justReleased both true, while pressed stays false.
    if (current == JUST_PRESSED) {
        current = FAST_PRESS_RELEASE;
    } else {
        current = current > RELEASED ? JUST_RELEASED : RELEASED;
    }
}

void NyxMouseButton::destroy() { _justPressedPosition = nullptr; }

void NyxMouseButton::update() {
    // Aging takes two updates. After onDown, the first update sees last as RELEASED, so it keeps
    // JUST_PRESSED and copies it into last; the second update sees both equal and moves to
    // PRESSED.
    if (last == JUST_RELEASED && current == JUST_RELEASED) {
        current = RELEASED;
    } else if (last == JUST_PRESSED && current == JUST_PRESSED) {
        current = PRESSED;
    } else if (last == FAST_PRESS_RELEASE && current == FAST_PRESS_RELEASE) {
        current = RELEASED;
    }
    last = current;

    const auto& mouse = NyxG::mouse;
    const double ticks = NyxG::game ? NyxG::game->ticks : 0;
    // FAST_PRESS_RELEASE goes straight to RELEASED on the next update and never becomes
    // JUST_RELEASED, so such a click stamps a press point but makes no swipe.
    if (current == JUST_PRESSED || current == FAST_PRESS_RELEASE) {
        if (_justPressedPosition && mouse) _justPressedPosition->set(mouse->screenX, mouse->screenY);
        _justPressedTimeInTicks = ticks;
    } else if (current == JUST_RELEASED) {
        // The swipe ends at the mouse's unrounded screen position on NyxG::camera, or at 0,0 when
        // there is no mouse.
        auto end = mouse ? mouse->getScreenPosition() : std::make_shared<util::NyxPoint>();
        NyxG::swipes.push_back(std::make_shared<NyxSwipe>(_ID, _justPressedPosition, end, _justPressedTimeInTicks));
    }
}

}  // namespace nyx::input::mouse
