/*
 * Keeps a centre, a radius, a start angle in radians and one full signed turn. Each update sets
 * the angle to the start plus the eased share of that turn and puts the point on the circle. When
 * the run has finished, the object is placed once more so that it lands on the final point.
 * setMotion must come first.
 */
#include "nyx/tweens/motion/CircularMotion.h"

#include <cmath>
#include <numbers>

namespace nyx::tweens::motion {

namespace {
constexpr double PI = std::numbers::pi;
}

CircularMotion::CircularMotion(TweenCallback Complete, int32_t Type)
    : Motion(0, std::move(Complete), Type) {}

double CircularMotion::get_circumference() const { return _radius * PI * 2; }

std::shared_ptr<CircularMotion> CircularMotion::setMotion(double centerX, double centerY, double radius,
                                                          double Angle, bool clockwise,
                                                          double durationOrSpeed, bool useDuration,
                                                          EaseFunction easeFunction) {
    _centerX = centerX;
    _centerY = centerY;
    _radius = radius;
    // Degrees are negated as they become radians: 90 becomes -pi/2, which places the point at y =
    // centerY - radius.
    angle = _angleStart = -(Angle * PI / 180);
    _angleFinish = clockwise ? PI * 2 : -PI * 2;
    x = std::cos(angle) * _radius + _centerX;
    y = std::sin(angle) * _radius + _centerY;
    // In speed form the time is the circumference divided by the speed: radius 10 at speed 20 * pi
    // gives 1 second.
    duration = useDuration ? durationOrSpeed : _radius * PI * 2 / durationOrSpeed;
    ease = std::move(easeFunction);
    start();
    return std::static_pointer_cast<CircularMotion>(shared_from_this());
}

void CircularMotion::update() {
    Motion::update();
    angle = _angleFinish * scale + _angleStart;
    x = std::cos(angle) * _radius + _centerX;
    y = std::sin(angle) * _radius + _centerY;
    if (finished) postUpdate();
}

void CircularMotion::registerClass() {
    util::NyxReflect::define<CircularMotion, Motion>("nyx.tweens.motion.CircularMotion")
        .readOnly("circumference", &CircularMotion::get_circumference)
        .done();
}

}  // namespace nyx::tweens::motion
