/*
 * Declares the touch event: its type names and public fields for the touch point. All fields are
 * filled by the constructor except stageX and stageY.
 */
#pragma once
#include "kit/Event.h"

namespace kit {

// One finger touching, moving on or leaving the screen; stage coordinates in stage pixels.
class TouchEvent : public Event {
public:
    // These names are passed as `type` to the constructor.
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_END = "touchEnd";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_OUT = "touchOut";
    static constexpr const char* TOUCH_OVER = "touchOver";
    static constexpr const char* TOUCH_ROLL_OUT = "touchRollOut";
    static constexpr const char* TOUCH_ROLL_OVER = "touchRollOver";
    static constexpr const char* TOUCH_TAP = "touchTap";

    // By default an event bubbles and cannot be cancelled.
    explicit TouchEvent(std::string type, bool bubbles = true, bool cancelable = false, int touchPointIDValue = 0,
                        bool isPrimaryTouchPointValue = false, double localXValue = 0, double localYValue = 0,
                        double sizeXValue = 0, double sizeYValue = 0, double pressureValue = 0);

    int touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    double localX = 0;
    double localY = 0;
    // The constructor leaves both stage coordinates at zero; they are set after construction.
    double stageX = 0;
    double stageY = 0;
    double sizeX = 0;
    double sizeY = 0;
    double pressure = 0;

    std::string toString() const override;
};

}  // namespace kit
