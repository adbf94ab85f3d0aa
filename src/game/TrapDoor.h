#pragma once
// The trap door over a two-tile hole; the play state slides it open while isActive.
#include "game/ThingyType.h"

namespace game {

class TrapDoor : public Thingy {
public:
    TrapDoor(double X, double Y, std::string ImgPath, bool IsActive = false)
        : Thingy(X, Y, std::move(ImgPath), IsActive) {}
    ~TrapDoor() override = default;
};

}  // namespace game
