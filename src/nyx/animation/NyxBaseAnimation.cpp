/*
 * Holds what every animation shares and routes the frame index it picks to the controller.
 * set_curIndex records the index and calls set_frameIndex only while the controller still exists
 * and this object is its current animation.
 */
#include "nyx/animation/NyxBaseAnimation.h"

#include "nyx/animation/NyxAnimationController.h"

namespace nyx::animation {

NyxBaseAnimation::NyxBaseAnimation(const std::shared_ptr<NyxAnimationController>& Parent, std::string Name)
    : name(std::move(Name)), parent(Parent) {}

std::shared_ptr<NyxBaseAnimation> NyxBaseAnimation::clone(const std::shared_ptr<NyxAnimationController>&) {
    return nullptr;
}

void NyxBaseAnimation::update() {}

void NyxBaseAnimation::destroy() { parent.reset(); }

int32_t NyxBaseAnimation::set_curIndex(int32_t index) {
    curIndex = index;
    if (const auto p = parent.lock()) {
        if (p->_curAnim.get() == this) p->set_frameIndex(index);
    }
    return index;
}

}  // namespace nyx::animation
