#pragma once
// Touch input settings. Touch events are dispatched while the input mode is TOUCH_POINT.
#include <string>

namespace kit {

namespace MultitouchInputMode {
constexpr const char* GESTURE = "gesture";
constexpr const char* NONE = "none";
constexpr const char* TOUCH_POINT = "touchPoint";
}  // namespace MultitouchInputMode

class Multitouch {
public:
    static const std::string& get_inputMode();
    // Unknown modes are ignored.
    static void set_inputMode(const std::string& mode);
    // How many touch points the system tracks at once; 0 without a touch device.
    static int get_maxTouchPoints();
    static bool get_supportsTouchEvents();
    static bool get_supportsGestureEvents() { return false; }
};

}  // namespace kit
