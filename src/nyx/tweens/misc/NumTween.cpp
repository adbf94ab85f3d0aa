/*
 * Keeps a start and a change for one number; each update sets value to the start plus the eased
 * share of the change, once tween has stored them.
 */
#include "nyx/tweens/misc/NumTween.h"

namespace nyx::tweens::misc {

NumTween::NumTween(TweenCallback Complete, int32_t Type) : NyxTween(0, Type, std::move(Complete)) {}

std::shared_ptr<NumTween> NumTween::tween(double fromValue, double toValue, double Duration,
                                          EaseFunction easeFunction) {
    value = _start = fromValue;
    _range = toValue - value;
    duration = Duration;
    ease = std::move(easeFunction);
    start();
    return std::static_pointer_cast<NumTween>(shared_from_this());
}

void NumTween::update() {
    NyxTween::update();
    // From 10 to 50 at scale 0.25 this gives 10 + 40 * 0.25 = 20.
    value = _start + _range * scale;
}

void NumTween::registerClass() {
    util::NyxReflect::define<NumTween, NyxTween>("nyx.tweens.misc.NumTween").field("value", &NumTween::value).done();
}

}  // namespace nyx::tweens::misc
