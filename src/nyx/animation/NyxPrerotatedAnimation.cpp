/*
 * Maps the sprite's angle to one frame of a sheet of baked rotations. The rotation number is sent
 * to the controller as the frame index, even when no animation is current there.
 */
#include "nyx/animation/NyxPrerotatedAnimation.h"

#include <cmath>

#include "kit/Num.h"
#include "nyx/animation/NyxAnimationController.h"

namespace nyx::animation {

NyxPrerotatedAnimation::NyxPrerotatedAnimation(const std::shared_ptr<NyxAnimationController>& Parent,
                                               double Baked)
    : NyxBaseAnimation(Parent, PREROTATED), baked(Baked),
      rotations(kit::toInt(std::floor(360.0 / Baked + 0.5))) {}

double NyxPrerotatedAnimation::set_angle(double value) {
    // Example with baked 10 (36 rotations): angle -25 becomes 335, then floor(33.5 + 0.5) = 34;
    // angle 356 gives 36 % 36 = 0.
    int32_t a = kit::toInt(std::floor(std::fmod(value, 360.0)));
    if (a < 0) a += 360;
    // A step too large for one rotation (unsupported) shows rotation 0 instead of dividing by 0.
    const int32_t i = rotations > 0 ? kit::toInt(std::floor(a / baked + 0.5)) % rotations : 0;
    // Calls the controller only when the rotation changes, so a steady angle sets no frame and
    // fires no callback.
    if (i != curIndex) set_curIndex(i);
    angle = value;
    return value;
}

std::shared_ptr<NyxBaseAnimation> NyxPrerotatedAnimation::clone(
    const std::shared_ptr<NyxAnimationController>& newParent) {
    return std::make_shared<NyxPrerotatedAnimation>(newParent, baked);
}

int32_t NyxPrerotatedAnimation::set_curIndex(int32_t index) {
    curIndex = index;
    if (const auto p = parent.lock()) p->set_frameIndex(index);
    return index;
}

}  // namespace nyx::animation
