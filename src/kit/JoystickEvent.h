#pragma once
#include <vector>

#include "kit/Event.h"

namespace kit {

// Game pad input. device numbers the pad (0, 1, … in order of connection; a reconnected pad
// takes the smallest free number), id the button, axis, hat or ball. "axisMove" carries every
// axis of the device in axis (−1…1) and the moved one's value in x; a hat gives x and y in
// −1, 0, 1 with y > 0 meaning down; a ball gives its relative motion in x and y. Known game
// controllers number their buttons A 0, B 1, X 2, Y 3, shoulders 4 and 5, back 6, start 7,
// stick presses 8 and 9, guide 10, report their d-pad as hat 0 and their axes as left x, left
// y, right x, right y, left trigger, right trigger.
class JoystickEvent : public Event {
public:
    static constexpr const char* AXIS_MOVE = "axisMove";
    static constexpr const char* BALL_MOVE = "ballMove";
    static constexpr const char* BUTTON_DOWN = "buttonDown";
    static constexpr const char* BUTTON_UP = "buttonUp";
    static constexpr const char* HAT_MOVE = "hatMove";
    static constexpr const char* DEVICE_ADDED = "deviceAdded";
    static constexpr const char* DEVICE_REMOVED = "deviceRemoved";

    explicit JoystickEvent(std::string type, bool bubbles = false, bool cancelable = false, int deviceValue = 0,
                           int idValue = 0, double xValue = 0, double yValue = 0, double zValue = 0);

    int device = 0;
    int id = 0;
    double x = 0;
    double y = 0;
    double z = 0;
    std::vector<double> axis;

    std::string toString() const override;
};

}  // namespace kit
