/*
 * Tweens a point along a quadratic Bezier curve from a start through a control point to an end.
 * setMotion stores the three points and clears the cached length. When it is given a speed, it
 * turns that speed into a duration through get_distance, which measures the curve once with
 * curveLength and keeps the result until the next setMotion. Each update lets Motion advance scale
 * and then places x and y at that fraction of the curve.
 */
#include "nyx/tweens/motion/QuadMotion.h"

#include <cmath>

namespace nyx::tweens::motion {

// Shared by every instance: curveLength fills them with the curve's coefficients A and B on each
// measurement.
util::NyxPoint QuadMotion::point;
util::NyxPoint QuadMotion::point2;

QuadMotion::QuadMotion(TweenCallback Complete, int32_t Type) : Motion(0, std::move(Complete), Type) {}

double QuadMotion::curveLength(double startX, double startY, double controlX, double controlY,
                               double endX, double endY, util::NyxPoint& A, util::NyxPoint& B) {
    // With A = start - 2 control + end and B = 2 (control - start), the curve is start + B t + A
    // t^2, so its squared speed is a t^2 + b t + c.
    A.x = startX - 2 * controlX + endX;
    A.y = startY - 2 * controlY + endY;
    B.x = 2 * controlX - 2 * startX;
    B.y = 2 * controlY - 2 * startY;
    const double a = 4 * (A.x * A.x + A.y * A.y);
    const double b = 4 * (A.x * B.x + A.y * B.y);
    // Example: start (0,0), control (1,0), end (2,0) gives A = (0,0), B = (2,0), so a = 0 and c =
    // 4, and the length is 2.
    const double c = B.x * B.x + B.y * B.y;
    // No curvature: the point moves at the constant speed |B|.
    if (a == 0) return std::sqrt(c);
    const double S = 2 * std::sqrt(a + b + c);
    const double R = std::sqrt(a);
    const double Q = 2 * a * R;
    const double C = 2 * std::sqrt(c);
    const double T = b / R;
    // Points in line make 4ac - b^2 vanish and the closed form 0 * log(0 / 0).
    const double discriminant = 4 * c * a - b * b;
    // The tolerance is relative to the terms' size, so large and small curves are tested alike.
    if (std::abs(discriminant) > 1e-12 * (4 * c * a + b * b)) {
        const double length = (Q * S + R * b * (S - C) + discriminant * std::log((2 * R + T + S) / (T + C))) / (4 * Q);
        if (std::isfinite(length)) return length;
    }
    // On a line the speed along A's direction is p + q t: integrate its absolute value,
    // splitting where the point turns back.
    const double p = b / (2 * R);
    const double q = R;
    const double turn = -p / q;
    if (turn > 0 && turn < 1) return (std::abs(p) * turn + std::abs(p + q) * (1 - turn)) / 2;
    return std::abs(p + q / 2);
}

// A negative _distance means unmeasured. The measurement starts at x and y, which setMotion has
// just set to the start point.
double QuadMotion::get_distance() {
    if (_distance >= 0) return _distance;
    _distance = curveLength(x, y, _controlX, _controlY, _toX, _toY, point, point2);
    return _distance;
}

std::shared_ptr<QuadMotion> QuadMotion::setMotion(double fromX, double fromY, double controlX,
                                                  double controlY, double toX, double toY,
                                                  double durationOrSpeed, bool useDuration,
                                                  EaseFunction easeFunction) {
    // Cleared before get_distance below, so a speed is converted with the new points rather than a
    // stale length.
    _distance = -1;
    x = _fromX = fromX;
    y = _fromY = fromY;
    _controlX = controlX;
    _controlY = controlY;
    _toX = toX;
    _toY = toY;
    // A speed becomes a time: a curve 200 long at speed 50 takes a duration of 4.
    duration = useDuration ? durationOrSpeed : get_distance() / durationOrSpeed;
    ease = std::move(easeFunction);
    start();
    return std::static_pointer_cast<QuadMotion>(shared_from_this());
}

void QuadMotion::update() {
    Motion::update();
    // The Bezier weights at the eased fraction: at scale 0.5 the point is a quarter start, half
    // control and a quarter end.
    const double u = 1 - scale;
    x = _controlX * 2 * u * scale + _fromX * u * u + _toX * scale * scale;
    y = _controlY * 2 * u * scale + _fromY * u * u + _toY * scale * scale;
    // postUpdate runs only on the step that finishes the tween.
    if (finished) postUpdate();
}

void QuadMotion::registerClass() {
    // Scripts can read the cached length as "distance" but cannot set it.
    util::NyxReflect::define<QuadMotion, Motion>("nyx.tweens.motion.QuadMotion")
        .readOnly("distance", &QuadMotion::get_distance)
        .done();
}

}  // namespace nyx::tweens::motion
