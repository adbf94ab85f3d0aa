#pragma once
// A display object that can be the target of mouse events.
#include "kit/DisplayObject.h"

namespace kit {

class InteractiveObject : public DisplayObject {
public:
    InteractiveObject() = default;

    // False: the object is never the target of a mouse event (its children still can be).
    bool get_mouseEnabled() const { return _mouseEnabled; }
    void set_mouseEnabled(bool v) { _mouseEnabled = v; }
    bool get_doubleClickEnabled() const { return _doubleClickEnabled; }
    void set_doubleClickEnabled(bool v) { _doubleClickEnabled = v; }

private:
    bool _mouseEnabled = true;
    bool _doubleClickEnabled = false;
};

}  // namespace kit
