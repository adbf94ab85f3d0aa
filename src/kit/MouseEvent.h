/*
 * Declares the mouse event: the event-type names it can carry, as string constants, and a
 * constructor whose defaults give a bubbling, non-cancelable event at local (0, 0) with no keys or
 * buttons held. It also declares public fields that handlers read and write directly. Only the
 * local point, keys, button and delta are set through the constructor; the stage point is set by
 * assignment.
 */
#pragma once
#include "kit/Event.h"

namespace kit {

// A mouse button, wheel or motion event. stageX/stageY are stage pixels, localX/localY
// the same point in the target's own space.
class MouseEvent : public Event {
public:
    static constexpr const char* CLICK = "click";
    static constexpr const char* DOUBLE_CLICK = "doubleClick";
    static constexpr const char* MIDDLE_CLICK = "middleClick";
    static constexpr const char* MIDDLE_MOUSE_DOWN = "middleMouseDown";
    static constexpr const char* MIDDLE_MOUSE_UP = "middleMouseUp";
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_LEAVE = "mouseLeave";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_OUT = "mouseOut";
    static constexpr const char* MOUSE_OVER = "mouseOver";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";
    static constexpr const char* RIGHT_CLICK = "rightClick";
    static constexpr const char* RIGHT_MOUSE_DOWN = "rightMouseDown";
    static constexpr const char* RIGHT_MOUSE_UP = "rightMouseUp";
    static constexpr const char* ROLL_OUT = "rollOut";
    static constexpr const char* ROLL_OVER = "rollOver";

    // Every argument after type is optional, so MouseEvent(MouseEvent::CLICK) alone yields a
    // bubbling, non-cancelable event with every field at its default.
    explicit MouseEvent(std::string type, bool bubbles = true, bool cancelable = false, double localXValue = 0,
                        double localYValue = 0, bool ctrlKeyValue = false, bool altKeyValue = false,
                        bool shiftKeyValue = false, bool buttonDownValue = false, int deltaValue = 0);

    // Both coordinate pairs start at 0. An event built without explicit values reports (0, 0)
    // until a caller fills the pairs in.
    double localX = 0;
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    bool buttonDown = false;  // the left button is held
    int delta = 0;            // wheel steps, positive away from the user
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;

    std::string toString() const override;
};

}  // namespace kit
