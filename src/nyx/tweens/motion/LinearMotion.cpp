/*
 * Stores a start point and the offset to the end. Each update moves the point by the eased share
 * of that offset; in speed form the duration comes from the measured length.
 */
#include "nyx/tweens/motion/LinearMotion.h"

#include <cmath>

namespace nyx::tweens::motion {

LinearMotion::LinearMotion(TweenCallback Complete, int32_t Type) : Motion(0, std::move(Complete), Type) {}

double LinearMotion::get_distance() {
    // The length is cached; setMotion resets it to -1, so a new motion is measured again.
    if (_distance >= 0) return _distance;
    _distance = std::sqrt(_moveX * _moveX + _moveY * _moveY);
    return _distance;
}

std::shared_ptr<LinearMotion> LinearMotion::setMotion(double fromX, double fromY, double toX, double toY,
                                                      double durationOrSpeed, bool useDuration,
                                                      EaseFunction easeFunction) {
    _distance = -1;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _moveX = toX - fromX;
    _moveY = toY - fromY;
    // Speed form: from (0, 0) to (30, 40) is 50 pixels, so a speed of 25 gives 2 seconds.
    duration = useDuration ? durationOrSpeed : get_distance() / durationOrSpeed;
    ease = std::move(easeFunction);
    start();
    return std::static_pointer_cast<LinearMotion>(shared_from_this());
}

void LinearMotion::update() {
    Motion::update();
    x = _moveX * scale + _fromX;
    y = _moveY * scale + _fromY;
    if (x == _fromX + _moveX && y == _fromY + _moveY && active && _secondsSinceStart >= duration) {
        finished = true;
    }
    // The object is placed again here, because Motion::update placed it before x and y were
    // recomputed.
    if (finished) postUpdate();
}

void LinearMotion::registerClass() {
    util::NyxReflect::define<LinearMotion, Motion>("nyx.tweens.motion.LinearMotion")
        .readOnly("distance", &LinearMotion::get_distance)
        .done();
}

}  // namespace nyx::tweens::motion
