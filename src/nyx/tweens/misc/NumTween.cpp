#include "nyx/tweens/misc/NumTween.h"

namespace nyx::tweens::misc {

NumTween::NumTween(TweenCallback complete, int32_t type) : NyxTween(0, type, std::move(complete)) {}

std::shared_ptr<NumTween> NumTween::tween(double fromValue, double toValue, double duration,
                                          EaseFunction easeFunction) {
    value = _start = fromValue;
    _range = toValue - value;
    this->duration = duration;
    ease = std::move(easeFunction);
    start();
    return std::static_pointer_cast<NumTween>(shared_from_this());
}

void NumTween::update() {
    NyxTween::update();
    value = _start + _range * scale;
}

void NumTween::registerClass() {
    util::NyxReflect::define<NumTween, NyxTween>("nyx.tweens.misc.NumTween").field("value", &NumTween::value).done();
}

}  // namespace nyx::tweens::misc
