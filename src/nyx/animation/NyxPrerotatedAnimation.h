#pragma once
// Picks the frame of a sheet of baked rotations from the sprite's angle.
#include <cstdint>
#include <memory>

#include "nyx/animation/NyxBaseAnimation.h"

namespace nyx::animation {

class NyxPrerotatedAnimation : public NyxBaseAnimation {
public:
    static constexpr const char* PREROTATED = "prerotated_animation";

    // Degrees; write through set_angle.
    double angle = 0;
    // Degrees between two neighbouring baked rotations.
    double baked = 0;
    // floor(360 / baked + 0.5).
    int32_t rotations = 0;

    NyxPrerotatedAnimation(const std::shared_ptr<NyxAnimationController>& parent, double baked);
    ~NyxPrerotatedAnimation() override = default;

    // Cuts the angle to whole degrees in 0..359 and shows the nearest rotation.
    virtual double set_angle(double value);

    std::shared_ptr<NyxBaseAnimation> clone(const std::shared_ptr<NyxAnimationController>& newParent) override;
    // Always passes the index to the controller.
    int32_t set_curIndex(int32_t index) override;
};

}  // namespace nyx::animation
