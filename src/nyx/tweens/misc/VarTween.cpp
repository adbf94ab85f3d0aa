/*
 * Reads the named property's current number at set-up and stores it with the change needed to
 * reach the target. Each update writes the eased value back by name until destroy drops the
 * target.
 */
#include "nyx/tweens/misc/VarTween.h"

namespace nyx::tweens::misc {

VarTween::VarTween(TweenCallback Complete, int32_t Type) : NyxTween(0, Type, std::move(Complete)) {}

std::shared_ptr<VarTween> VarTween::tween(const util::Dynamic& object, const std::string& property,
                                          double to, double Duration, EaseFunction easeFunction) {
    _object = object;
    // The ease is stored before the checks, so it stays set even when tween throws.
    ease = std::move(easeFunction);
    if (!isObjectValue(_object)) throw util::NyxError("A valid object was not passed.");
    _property = property;
    _start = readStartNumber(_object, property, "The Object does not have the property");
    _range = to - _start;
    duration = Duration;
    start();
    return std::static_pointer_cast<VarTween>(shared_from_this());
}

void VarTween::update() {
    NyxTween::update();
    // After destroy the target is null, so updates stop writing.
    if (!_object.isNull()) writeProperty(_object, _property, util::Dynamic(_start + _range * scale));
}

void VarTween::destroy() {
    NyxTween::destroy();
    _object = util::Dynamic();
}

void VarTween::registerClass() {
    util::NyxReflect::define<VarTween, NyxTween>("nyx.tweens.misc.VarTween").done();
}

}  // namespace nyx::tweens::misc
