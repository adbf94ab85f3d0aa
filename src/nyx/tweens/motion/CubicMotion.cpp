/*
 * Stores the start, two control points and the end. Each update evaluates the cubic Bezier curve
 * at the eased scale and places the object again when the run finishes.
 */
#include "nyx/tweens/motion/CubicMotion.h"

namespace nyx::tweens::motion {

CubicMotion::CubicMotion(TweenCallback Complete, int32_t Type) : Motion(0, std::move(Complete), Type) {}

std::shared_ptr<CubicMotion> CubicMotion::setMotion(double fromX, double fromY, double aX, double aY,
                                                    double bX, double bY, double toX, double toY,
                                                    double Duration, EaseFunction easeFunction) {
    x = _fromX = fromX;
    y = _fromY = fromY;
    _aX = aX;
    _aY = aY;
    _bX = bX;
    _bY = bY;
    _toX = toX;
    _toY = toY;
    duration = Duration;
    ease = std::move(easeFunction);
    start();
    return std::static_pointer_cast<CubicMotion>(shared_from_this());
}

void CubicMotion::update() {
    Motion::update();
    const double s = scale;
    // This is the curve written out in powers of s: at s = 0 only fromX remains, and at s = 1 the
    // terms add up to toX.
    x = s * s * s * (3 * (_aX - _bX) + _toX - _fromX) + 3 * s * s * (_bX + _fromX - 2 * _aX) +
        3 * s * (_aX - _fromX) + _fromX;
    y = s * s * s * (3 * (_aY - _bY) + _toY - _fromY) + 3 * s * s * (_bY + _fromY - 2 * _aY) +
        3 * s * (_aY - _fromY) + _fromY;
    if (finished) postUpdate();
}

void CubicMotion::registerClass() {
    util::NyxReflect::define<CubicMotion, Motion>("nyx.tweens.motion.CubicMotion").done();
}

}  // namespace nyx::tweens::motion
