/*
 * Builds an event from its type and flags, and renders it as text.
 */
#include "kit/Event.h"

#include <utility>

namespace kit {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : _type(std::move(type)), _bubbles(bubbles), _cancelable(cancelable) {}

// For example, Event("close") prints as [Event type="close" bubbles=false cancelable=false].
std::string Event::toString() const {
    return "[Event type=\"" + _type + "\" bubbles=" + (_bubbles ? "true" : "false") +
           " cancelable=" + (_cancelable ? "true" : "false") + "]";
}

}  // namespace kit
