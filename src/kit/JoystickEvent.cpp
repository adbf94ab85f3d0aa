/*
 * Builds game pad events from a type, flags, device, control id and three values, and renders them
 * as text.
 */
#include "kit/JoystickEvent.h"

#include <utility>

#include "kit/Num.h"

namespace kit {

JoystickEvent::JoystickEvent(std::string type, bool bubbles, bool cancelable, int deviceValue, int idValue,
                             double xValue, double yValue, double zValue)
    : Event(std::move(type), bubbles, cancelable),
      device(deviceValue),
      id(idValue),
      x(xValue),
      y(yValue),
      z(zValue) {}

std::string JoystickEvent::toString() const {
    // Only type, device, id, x and y appear; z and the axis list are left out.
    return "[JoystickEvent type=\"" + get_type() + "\" device=" + std::to_string(device) +
           " id=" + std::to_string(id) + " x=" + formatFloat(x) + " y=" + formatFloat(y) + "]";
}

}  // namespace kit
