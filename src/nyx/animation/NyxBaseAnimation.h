#pragma once
// What every animation of a sprite shares: its controller, its name and the index into the
// sprite's frame list that it wants shown.
#include <cstdint>
#include <memory>
#include <string>

#include "nyx/interfaces/INyxDestroyable.h"

namespace nyx::animation {

class NyxAnimationController;

class NyxBaseAnimation : public interfaces::INyxDestroyable {
public:
    // Write through set_curIndex.
    int32_t curIndex = 0;
    // Empty once destroyed.
    std::string name;
    // Weak: the controller owns its animations, not the other way round.
    std::weak_ptr<NyxAnimationController> parent;

    NyxBaseAnimation(const std::shared_ptr<NyxAnimationController>& parent, std::string name);
    ~NyxBaseAnimation() override = default;

    // A copy for another controller; the base has none to give.
    virtual std::shared_ptr<NyxBaseAnimation> clone(const std::shared_ptr<NyxAnimationController>& newParent);
    virtual void update();
    void destroy() override;
    // Shows the index through the controller while this animation is its current one.
    virtual int32_t set_curIndex(int32_t index);
};

}  // namespace nyx::animation
