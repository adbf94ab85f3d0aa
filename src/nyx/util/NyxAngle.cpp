/*
 * Angle helpers for sprites and points. `rotatePoint` and `getAngle` use a cheap parabolic sine
 * and an octant ratio instead of the standard trig calls. The `angleBetween` family uses exact
 * `atan2` from a sprite's origin position or an object's screen position. `getCartesianCoords` and
 * `getPolarCoords` convert between the two forms. The conversions and `rotatePoint` write into a
 * caller's `NyxPoint` when one is passed, or a new one otherwise. `sinCosGenerator` refills the
 * two static tables that every caller shares.
 */
#include "nyx/util/NyxAngle.h"

#include <cmath>

#include "kit/Num.h"
#include "nyx/NyxG.h"
#include "nyx/NyxObject.h"
#include "nyx/NyxSprite.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/input/touch/NyxTouch.h"
#include "nyx/util/NyxPoint.h"

namespace nyx::util {

namespace {

constexpr double PI = std::numbers::pi;

// Parabolic sine approximation; r in radians within [-pi, pi].
double fastSin(double r) {
    // Worked value: at r = pi/2 the first term is about 2.0 - 1.0 = 1.0, and the correction on the
    // next line adds 0.225 * (1 - 1) = 0, so the result is 1.0. The formula only holds for r
    // inside [-pi, pi], so callers must reduce r first.
    const double s = r < 0 ? 1.27323954 * r + 0.405284735 * r * r
                           : 1.27323954 * r - 0.405284735 * r * r;
    // The correction is zero where s is 0 or ±1 and pulls values between those points toward the
    // true sine curve.
    return s + 0.225 * (s * std::abs(s) - s);
}

// A point passed in is returned and overwritten in place, so the caller's object changes; only a
// null argument allocates.
std::shared_ptr<NyxPoint> pointOrNew(std::shared_ptr<NyxPoint> point) {
    return point ? point : std::make_shared<NyxPoint>();
}

// A sprite's origin position, where angles between sprites are measured from.
NyxPoint originOf(const NyxSprite& s) {
    // A sprite with no origin is measured from its plain x, y.
    return NyxPoint(s.x + (s.origin ? s.origin->x : 0.0), s.y + (s.origin ? s.origin->y : 0.0));
}
}  // namespace

std::shared_ptr<NyxPoint> NyxAngle::rotatePoint(double x, double y, double pivotX, double pivotY,
                                                double angle, std::shared_ptr<NyxPoint> point) {
    // The angle is negated so that degrees turn clockwise on a screen whose y axis points down. A
    // NaN from the next line fails both while tests at once, so the result is NaN coordinates
    // rather than an endless loop.
    double r = -(angle * TO_RAD);
    // Stepping by 2*pi never ends for an infinite or enormous angle: reduce those first.
    if (!std::isfinite(r)) r = std::nan("");
    else if (std::abs(r) > 1e6) r = std::fmod(r, 2 * PI);
    while (r < -PI) r += 2 * PI;
    while (r > PI) r -= 2 * PI;
    const double sin = fastSin(r);
    // cos(r) is taken as sin(r + pi/2), wrapped back by one turn because `fastSin` is only valid
    // within [-pi, pi].
    double r2 = r + PI / 2;
    if (r2 > PI) r2 -= 2 * PI;
    const double cos = fastSin(r2);
    const double dx = x - pivotX;
    const double dy = y - pivotY;
    point = pointOrNew(std::move(point));
    // Example: rotating (1, 0) about (0, 0) by 90 gives r = -pi/2, sin = -1 and cos = 0, so the
    // result is x = 0 and y = 1.
    point->set_x(pivotX + cos * dx - sin * dy);
    point->set_y(pivotY - sin * dx - cos * dy);
    return point;
}

// The ratio (dx - |dy|)/(dx + |dy|) stands in for atan and runs from 1 to -1 across each
// half-plane. Example: dx = 1, dy = 0 gives 0 degrees, which becomes 90 (right). dx = 0, dy = -1
// gives pi/2, negated to -90, which becomes 0 (up).
double NyxAngle::getAngle(const NyxPoint& point1, const NyxPoint& point2) {
    const double dx = point2.x - point1.x;
    const double dy = point2.y - point1.y;
    // Identical points return 0, which avoids 0/0 in the ratio.
    if (dx == 0 && dy == 0) return 0;
    const double c = PI * 0.25;
    const double ay = std::abs(dy);
    double a = dx >= 0 ? c - c * (dx - ay) / (dx + ay) : 3 * c - c * (dx + ay) / (ay - dx);
    if (dy < 0) a = -a;
    a *= TO_DEG;
    // Shifts by 90 so that 0 is up; results above 90 go to the negative side. For example, 180
    // (left) becomes -90.
    return a > 90 ? a - 270 : a + 90;
}

void NyxAngle::sinCosGenerator(int32_t length, double sinAmplitude, double cosAmplitude,
                               double frequency) {
    // Each step advances the pair by about f radians, so `length` entries cover `frequency` * pi
    // in total. `s` is updated from the already-updated `c`, which keeps the recurrence from
    // spiralling outward. Both static tables are replaced, and a `length` of 0 or less leaves them
    // empty.
    const double f = frequency * PI / length;
    double s = sinAmplitude;
    double c = cosAmplitude;
    cosTable.clear();
    sinTable.clear();
    for (int32_t i = 0; i < length; i++) {
        c -= s * f;
        s += c * f;
        cosTable.push_back(c);
        sinTable.push_back(s);
    }
}

// Out-of-range angles snap to the opposite end rather than wrapping: 190 returns -180, not -170.
int32_t NyxAngle::wrapAngle(double angle) {
    if (angle > 180) return -180;
    if (angle < -180) return 180;
    return kit::toInt(angle);
}

// `max` is tested first, so when `min` > `max` any angle above `max` returns `max`.
int32_t NyxAngle::angleLimit(int32_t angle, int32_t min, int32_t max) {
    if (angle > max) return max;
    if (angle < min) return min;
    return angle;
}

double NyxAngle::asDegrees(double radians) { return radians * TO_DEG; }

double NyxAngle::asRadians(double degrees) { return degrees * TO_RAD; }

// The result is in radians from `atan2`, with 0 pointing along +x and positive angles turning
// toward +y (down on screen).
double NyxAngle::angleBetween(const NyxSprite& a, const NyxSprite& b, bool asDegrees) {
    const NyxPoint from = originOf(a);
    const NyxPoint to = originOf(b);
    const double angle = std::atan2(to.y - from.y, to.x - from.x);
    return asDegrees ? angle * TO_DEG : angle;
}

double NyxAngle::angleBetweenPoint(const NyxSprite& sprite, const NyxPoint& target, bool asDegrees) {
    const NyxPoint from = originOf(sprite);
    const double angle = std::atan2(target.y - from.y, target.x - from.x);
    return asDegrees ? angle * TO_DEG : angle;
}

double NyxAngle::angleBetweenTouch(const std::shared_ptr<nyx::NyxObject>& object,
                                   const input::touch::NyxTouch& touch, bool asDegrees) {
    // Measured from the object's screen position to the touch's screen position.
    if (!object) return 0;
    const auto p = object->getScreenXY();
    const double angle = std::atan2(touch.screenY - p->y, touch.screenX - p->x);
    return asDegrees ? angle * TO_DEG : angle;
}

double NyxAngle::angleBetweenMouse(const std::shared_ptr<nyx::NyxObject>& object, bool asDegrees) {
    if (!object || !NyxG::mouse) return 0;
    const auto p = object->getScreenXY();
    const double angle = std::atan2(NyxG::mouse->screenY - p->y, NyxG::mouse->screenX - p->x);
    return asDegrees ? angle * TO_DEG : angle;
}

std::shared_ptr<NyxPoint> NyxAngle::getCartesianCoords(double radius, double angle,
                                                       std::shared_ptr<NyxPoint> point) {
    point = pointOrNew(std::move(point));
    // `angle` is in degrees.
    point->set_x(radius * std::cos(angle * TO_RAD));
    point->set_y(radius * std::sin(angle * TO_RAD));
    return point;
}

std::shared_ptr<NyxPoint> NyxAngle::getPolarCoords(double x, double y, std::shared_ptr<NyxPoint> point) {
    point = pointOrNew(std::move(point));
    // `x` receives the radius and `y` the angle in degrees. For example, (3, 4) gives (5, about
    // 53.13).
    point->set_x(std::sqrt(x * x + y * y));
    point->set_y(std::atan2(y, x) * TO_DEG);
    return point;
}

}  // namespace nyx::util
