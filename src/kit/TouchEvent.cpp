/*
 * Builds touch events from a type, the bubbling and cancel flags and the touch point's values, and
 * formats them as text. The stage coordinates are not constructor arguments and stay zero until
 * set.
 */
#include "kit/TouchEvent.h"

#include <utility>

#include "kit/Num.h"

namespace kit {

TouchEvent::TouchEvent(std::string type, bool bubbles, bool cancelable, int touchPointIDValue,
                       bool isPrimaryTouchPointValue, double localXValue, double localYValue, double sizeXValue,
                       double sizeYValue, double pressureValue)
    : Event(std::move(type), bubbles, cancelable),
      touchPointID(touchPointIDValue),
      isPrimaryTouchPoint(isPrimaryTouchPointValue),
      localX(localXValue),
      localY(localYValue),
      sizeX(sizeXValue),
      sizeY(sizeYValue),
      pressure(pressureValue) {}

// Shows only the type, touch point id and stage position, with the coordinates formatted by
// formatFloat.
std::string TouchEvent::toString() const {
    return "[TouchEvent type=\"" + get_type() + "\" touchPointID=" + std::to_string(touchPointID) +
           " stageX=" + formatFloat(stageX) + " stageY=" + formatFloat(stageY) + "]";
}

}  // namespace kit
