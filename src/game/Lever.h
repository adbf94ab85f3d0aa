#pragma once
// The lever that opens the trap door; its isActive stays false.
#include "game/ThingyType.h"

namespace game {

class Lever : public Thingy {
public:
    Lever(double X, double Y, std::string ImgPath, bool IsActive = false)
        : Thingy(X, Y, std::move(ImgPath), IsActive) {}
    ~Lever() override = default;
};

}  // namespace game
