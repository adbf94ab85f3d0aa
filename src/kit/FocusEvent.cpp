/*
 * Builds focus events by passing the type and flags to Event.
 */
#include "kit/FocusEvent.h"

#include <utility>

namespace kit {

FocusEvent::FocusEvent(std::string type, bool bubbles, bool cancelable)
    : Event(std::move(type), bubbles, cancelable) {}

}  // namespace kit
