#pragma once
#include "kit/Event.h"

namespace kit {

// A key going down or up; keyCode follows the legacy code table (see Keyboard).
class KeyboardEvent : public Event {
public:
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    explicit KeyboardEvent(std::string type, bool bubbles = true, bool cancelable = false,
                           int charCodeValue = 0, int keyCodeValue = 0, int keyLocationValue = 0,
                           bool ctrlKeyValue = false, bool altKeyValue = false, bool shiftKeyValue = false);

    int charCode = 0;     // the character the key types, 0 when none
    int keyCode = 0;      // legacy key code
    int keyLocation = 0;  // a KeyLocation value
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;

    std::string toString() const override;
};

namespace KeyLocation {
constexpr int STANDARD = 0;
constexpr int LEFT = 1;
constexpr int RIGHT = 2;
constexpr int NUM_PAD = 3;
}  // namespace KeyLocation

}  // namespace kit
