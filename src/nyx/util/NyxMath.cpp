/*
 * Numeric helpers for rounding, clamping, interpolation and tolerance comparisons, plus rectangle
 * containment tests and distances between sprites, points, the mouse and touches. Every function
 * is static and keeps no state of its own. The mouse forms read the global NyxG::mouse on each
 * call. All sprite measures share the anonymous originX/originY and within helpers, so they all
 * start from the same offset position.
 */
#include "nyx/util/NyxMath.h"

#include <cmath>
#include <cstdlib>

#include "kit/Num.h"
#include "kit/Rectangle.h"
#include "nyx/NyxG.h"
#include "nyx/NyxSprite.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/input/touch/NyxTouch.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRect.h"

namespace nyx::util {

// The factor is 10 to the power precision; a zero or negative precision leaves it at 1, and the
// loop stops once the factor reaches infinity. Example: 1.25 at precision 1 gives floor(12.5 +
// 0.5) = 13, so 1.3, while -1.25 gives floor(-12) = -12, so -1.2.
double NyxMath::roundDecimal(double value, int32_t precision) {
    if (std::isnan(value)) return value;
    double factor = 1;
    for (int32_t i = 0; i < precision && !std::isinf(factor); i++) factor *= 10;
    return kit::toInt(std::floor(value * factor + 0.5)) / factor;
}

// The lower bound is applied first, so when min exceeds max the result is max: bound(5, 10, 3)
// gives 3.
double NyxMath::bound(double value, double min, double max) {
    const double lowerBound = value < min ? min : value;
    return lowerBound > max ? max : lowerBound;
}

double NyxMath::lerp(double min, double max, double ratio) { return min + ratio * (max - min); }

bool NyxMath::inBounds(double value, double lower, double upper) {
    return value > lower && value < upper;
}

// Tests the low bit of kit::toInt(n); in two's complement a negative integer such as -3 still has
// that bit set, so it counts as odd.
bool NyxMath::isOdd(double n) { return (kit::toInt(n) & 1) != 0; }

bool NyxMath::isEven(double n) { return (kit::toInt(n) & 1) == 0; }

int32_t NyxMath::numericComparison(double a, double b) {
    if (a < b) return -1;
    if (a > b) return 1;
    return 0;
}

// A negative width or height leaves no point inside, since the far edge then lies before the near
// one.
bool NyxMath::pointInCoordinates(double pointX, double pointY, double rectX, double rectY,
                                 double rectWidth, double rectHeight) {
    return pointX >= rectX && pointX <= rectX + rectWidth && pointY >= rectY &&
           pointY <= rectY + rectHeight;
}

bool NyxMath::pointInNyxRect(double pointX, double pointY, const NyxRect& rect) {
    return pointX >= rect.x && pointX <= rect.get_right() && pointY >= rect.y &&
           pointY <= rect.get_bottom();
}

bool NyxMath::mouseInNyxRect(bool useWorld, const std::shared_ptr<NyxRect>& rect) {
    if (!rect) return true;
    const auto& mouse = NyxG::mouse;
    if (!mouse) return false;
    if (useWorld) return pointInNyxRect(std::floor(mouse->x), std::floor(mouse->y), *rect);
    return pointInNyxRect(mouse->screenX, mouse->screenY, *rect);
}

bool NyxMath::pointInRectangle(double pointX, double pointY, const kit::Rectangle& rect) {
    return pointX >= rect.x && pointX <= rect.get_right() && pointY >= rect.y &&
           pointY <= rect.get_bottom();
}

int32_t NyxMath::maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min) {
    // Summed in 64 bits so that no sum overflows before it is bounded.
    const int64_t sum = static_cast<int64_t>(value) + amount;
    // Because max is checked before min, an inverted pair yields max; otherwise maxAdd(250, 10,
    // 255) gives 255 and maxAdd(5, -10, 255) gives the min of 0.
    if (sum > max) return max;
    if (sum > min) return static_cast<int32_t>(sum);
    return min;
}

// Signs are dropped before the modulo, so a nonzero range gives a result in 0..|max|-1:
// wrapValue(350, 30, 359) is 380 % 359 = 21, and wrapValue(-10, 5, 359) is 15. The 64-bit
// magnitudes keep INT32_MIN from overflowing.
int32_t NyxMath::wrapValue(int32_t value, int32_t amount, int32_t max) {
    const int64_t range = std::llabs(static_cast<int64_t>(max));
    if (range == 0) return 0;
    const int64_t sum = std::llabs(static_cast<int64_t>(value)) + std::llabs(static_cast<int64_t>(amount));
    return static_cast<int32_t>(sum % range);
}

double NyxMath::dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }

double NyxMath::vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

double NyxMath::getDistance(const NyxPoint& point1, const NyxPoint& point2) {
    const double dx = point1.x - point2.x;
    const double dy = point1.y - point2.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Counts every character after the dot, so an exponent form that has a dot also counts the
// exponent's characters, and a text without a dot gives 0.
int32_t NyxMath::getDecimals(double number) {
    const std::string text = kit::formatFloat(number);
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return 0;
    return static_cast<int32_t>(text.size() - dot - 1);
}

// The test is inclusive, and a NaN operand makes it false.
bool NyxMath::equal(double aValueA, double aValueB, double aDiff) {
    return std::abs(aValueA - aValueB) <= aDiff;
}

namespace {
// A sprite's origin position, where distances and angles between sprites are measured from.
double originX(const nyx::NyxSprite& s) { return s.x + (s.origin ? s.origin->x : 0.0); }
double originY(const nyx::NyxSprite& s) { return s.y + (s.origin ? s.origin->y : 0.0); }

// Compares squared lengths so no root is taken; the squaring also makes a negative distance act
// like its magnitude, so -5 tests the same as 5.
bool within(double dx, double dy, double distance, bool includeEqual) {
    const double squared = dx * dx + dy * dy;
    return includeEqual ? squared <= distance * distance : squared < distance * distance;
}
}  // namespace

int32_t NyxMath::distanceBetween(const NyxSprite& a, const NyxSprite& b) {
    return kit::toInt(vectorLength(originX(b) - originX(a), originY(b) - originY(a)));
}

bool NyxMath::isDistanceWithin(const NyxSprite& a, const NyxSprite& b, double distance, bool includeEqual) {
    return within(originX(b) - originX(a), originY(b) - originY(a), distance, includeEqual);
}

int32_t NyxMath::distanceToPoint(const NyxSprite& sprite, const NyxPoint& p) {
    return kit::toInt(vectorLength(p.x - originX(sprite), p.y - originY(sprite)));
}

bool NyxMath::isDistanceToPointWithin(const NyxSprite& sprite, const NyxPoint& p, double distance,
                                      bool includeEqual) {
    return within(p.x - originX(sprite), p.y - originY(sprite), distance, includeEqual);
}

// Without a mouse (no game yet) the pointer counts as being at the screen's origin.
int32_t NyxMath::distanceToMouse(const NyxSprite& sprite) {
    // The mouse's screen position is measured against the sprite's x and y plus origin.
    const double mx = NyxG::mouse ? NyxG::mouse->screenX : 0, my = NyxG::mouse ? NyxG::mouse->screenY : 0;
    return kit::toInt(vectorLength(mx - originX(sprite), my - originY(sprite)));
}

bool NyxMath::isDistanceToMouseWithin(const NyxSprite& sprite, double distance, bool includeEqual) {
    const double mx = NyxG::mouse ? NyxG::mouse->screenX : 0, my = NyxG::mouse ? NyxG::mouse->screenY : 0;
    return within(mx - originX(sprite), my - originY(sprite), distance, includeEqual);
}

int32_t NyxMath::distanceToTouch(const NyxSprite& sprite, const input::touch::NyxTouch& touch) {
    return kit::toInt(vectorLength(touch.screenX - originX(sprite), touch.screenY - originY(sprite)));
}

bool NyxMath::isDistanceToTouchWithin(const NyxSprite& sprite, const input::touch::NyxTouch& touch,
                                      double distance, bool includeEqual) {
    return within(touch.screenX - originX(sprite), touch.screenY - originY(sprite), distance, includeEqual);
}

}  // namespace nyx::util
