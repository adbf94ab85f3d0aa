/*
 * Builds keyboard events from a type, flags, character code, key code, location and modifier
 * states, and renders them as text.
 */
#include "kit/KeyboardEvent.h"

#include <utility>

namespace kit {

KeyboardEvent::KeyboardEvent(std::string type, bool bubbles, bool cancelable, int charCodeValue, int keyCodeValue,
                             int keyLocationValue, bool ctrlKeyValue, bool altKeyValue, bool shiftKeyValue)
    : Event(std::move(type), bubbles, cancelable),
      charCode(charCodeValue),
      keyCode(keyCodeValue),
      keyLocation(keyLocationValue),
      ctrlKey(ctrlKeyValue),
      altKey(altKeyValue),
      shiftKey(shiftKeyValue) {}

std::string KeyboardEvent::toString() const {
    // Only type, keyCode and charCode appear; the location and modifier flags are left out.
    return "[KeyboardEvent type=\"" + get_type() + "\" keyCode=" + std::to_string(keyCode) +
           " charCode=" + std::to_string(charCode) + "]";
}

}  // namespace kit
