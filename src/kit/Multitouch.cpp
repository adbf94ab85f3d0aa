#include "kit/Multitouch.h"

#include "kit/backend/Platform.h"

namespace kit {

namespace {
std::string inputMode = MultitouchInputMode::TOUCH_POINT;
// Fingers are reported only while they touch; a device is assumed to track ten.
constexpr int TOUCH_POINTS_PER_DEVICE = 10;
}  // namespace

const std::string& Multitouch::get_inputMode() { return inputMode; }

void Multitouch::set_inputMode(const std::string& mode) {
    if (mode == MultitouchInputMode::GESTURE || mode == MultitouchInputMode::NONE ||
        mode == MultitouchInputMode::TOUCH_POINT) {
        inputMode = mode;
    }
}

int Multitouch::get_maxTouchPoints() { return get_supportsTouchEvents() ? TOUCH_POINTS_PER_DEVICE : 0; }

bool Multitouch::get_supportsTouchEvents() {
    return backend::hasTouchDevice();
}

}  // namespace kit
