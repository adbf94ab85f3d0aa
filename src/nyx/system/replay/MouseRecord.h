#pragma once
// The mouse of a recorded step: the pointer in the game object's pixels, the left button's
// state (with FAST_PRESS_RELEASE) and the wheel.
#include <cstdint>

#include "nyx/util/NyxPoint.h"

namespace nyx::system::replay {

class MouseRecord : public util::NyxPoint {
public:
    int32_t wheel = 0;
    int32_t button = 0;

    MouseRecord(int32_t X, int32_t Y, int32_t Button, int32_t Wheel)
        : util::NyxPoint(X, Y), wheel(Wheel), button(Button) {}
    ~MouseRecord() override = default;
};

}  // namespace nyx::system::replay
