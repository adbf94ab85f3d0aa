#pragma once
// A position in the game object's pixels seen through a camera: on its screen (unscrolled,
// divided by the zoom) and in the world (plus its scroll). Shared by the mouse and touches.
// Without a camera the game pixels are the screen.
#include <memory>

#include "nyx/util/NyxPoint.h"

namespace nyx {
class NyxCamera;
}

namespace nyx::input {

// Writes into point (a new one when null) and returns it; not rounded.
std::shared_ptr<util::NyxPoint> screenPositionOn(const std::shared_ptr<NyxCamera>& camera, double gameX, double gameY,
                                                 std::shared_ptr<util::NyxPoint> point);
std::shared_ptr<util::NyxPoint> worldPositionOn(const std::shared_ptr<NyxCamera>& camera, double gameX, double gameY,
                                                std::shared_ptr<util::NyxPoint> point);

}  // namespace nyx::input
