#pragma once
#include "kit/Event.h"

namespace kit {

// The window gaining or losing the input focus (dispatched on the stage).
class FocusEvent : public Event {
public:
    static constexpr const char* FOCUS_IN = "focusIn";
    static constexpr const char* FOCUS_OUT = "focusOut";

    explicit FocusEvent(std::string type, bool bubbles = true, bool cancelable = false);
};

}  // namespace kit
