/*
 * Base for the motions. Each update advances the tween and then moves any attached object to the
 * current x and y. Subclasses recompute x and y after this call, so they call postUpdate again
 * whenever the object must stand on the new point.
 */
#include "nyx/tweens/motion/Motion.h"

#include "nyx/NyxObject.h"

namespace nyx::tweens::motion {

Motion::Motion(double Duration, TweenCallback Complete, int32_t Type, EaseFunction Ease)
    : NyxTween(Duration, Type, std::move(Complete), std::move(Ease)) {}

void Motion::postUpdate() {
    if (_object) _object->setPosition(x, y);
}

std::shared_ptr<Motion> Motion::setObject(const std::shared_ptr<NyxObject>& object) {
    _object = object;
    // Marking the object immovable keeps other movement from fighting the position this tween
    // writes.
    if (_object) _object->set_immovable(true);
    return std::static_pointer_cast<Motion>(shared_from_this());
}

void Motion::update() {
    NyxTween::update();
    postUpdate();
}

void Motion::destroy() {
    NyxTween::destroy();
    _object = nullptr;
}

void Motion::registerClass() {
    util::NyxReflect::define<Motion, NyxTween>("nyx.tweens.motion.Motion")
        .field("x", &Motion::x)
        .field("y", &Motion::y)
        .done();
}

}  // namespace nyx::tweens::motion
