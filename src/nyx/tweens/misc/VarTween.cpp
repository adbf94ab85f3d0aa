#include "nyx/tweens/misc/VarTween.h"

#include <cmath>

namespace nyx::tweens::misc {

VarTween::VarTween(TweenCallback complete, int32_t type) : NyxTween(0, type, std::move(complete)) {}

std::shared_ptr<VarTween> VarTween::tween(const util::Dynamic& object, const std::string& property,
                                          double to, double duration, EaseFunction easeFunction) {
    _object = object;
    ease = std::move(easeFunction);
    if (!isObjectValue(_object)) throw util::NyxError("A valid object was not passed.");
    _property = property;
    const util::Dynamic value = readProperty(_object, property);
    if (value.isNull()) {
        throw util::NyxError("The Object does not have the property\"" + property +
                             "\", or it is not accessible.");
    }
    const double number = toNumber(value, 0);
    if (std::isnan(number)) throw util::NyxError("The property \"" + property + "\" is not numeric.");
    _start = number;
    _range = to - _start;
    this->duration = duration;
    start();
    return std::static_pointer_cast<VarTween>(shared_from_this());
}

void VarTween::update() {
    NyxTween::update();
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
