/*
 * Builds mouse events from their type, bubbling and cancel flags, local coordinates, modifier
 * keys, button state and wheel delta. It also formats them as text.
 */
#include "kit/MouseEvent.h"

#include <utility>

#include "kit/Num.h"

namespace kit {

// stageX and stageY are not parameters, so they keep their zero defaults until they are assigned
// after construction.
MouseEvent::MouseEvent(std::string type, bool bubbles, bool cancelable, double localXValue, double localYValue,
                       bool ctrlKeyValue, bool altKeyValue, bool shiftKeyValue, bool buttonDownValue,
                       int deltaValue)
    : Event(std::move(type), bubbles, cancelable),
      localX(localXValue),
      localY(localYValue),
      buttonDown(buttonDownValue),
      delta(deltaValue),
      ctrlKey(ctrlKeyValue),
      altKey(altKeyValue),
      shiftKey(shiftKeyValue) {}

// Reports only the type, stage coordinates and wheel delta. Coordinates go through formatFloat, so
// 0.1 prints as 0.1 and 3.0 prints as 3.
std::string MouseEvent::toString() const {
    return "[MouseEvent type=\"" + get_type() + "\" stageX=" + formatFloat(stageX) + " stageY=" +
           formatFloat(stageY) + " delta=" + std::to_string(delta) + "]";
}

}  // namespace kit
