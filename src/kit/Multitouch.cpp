#include "kit/Multitouch.h"

#include <SDL.h>

namespace kit {

namespace {
std::string inputMode = MultitouchInputMode::TOUCH_POINT;
// SDL reports fingers only while they touch; a device is assumed to track ten.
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
    return SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetNumTouchDevices() > 0;
}

}  // namespace kit
