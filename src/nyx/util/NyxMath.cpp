#include "nyx/util/NyxMath.h"

#include <cmath>
#include <cstdlib>

#include "kit/Num.h"
#include "kit/Rectangle.h"
#include "nyx/NyxG.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/util/NyxPoint.h"
#include "nyx/util/NyxRect.h"

namespace nyx::util {

double NyxMath::roundDecimal(double value, int32_t precision) {
    if (std::isnan(value)) return value;
    double factor = 1;
    for (int32_t i = 0; i < precision && !std::isinf(factor); i++) factor *= 10;
    return kit::toInt(std::floor(value * factor + 0.5)) / factor;
}

double NyxMath::bound(double value, double min, double max) {
    const double lowerBound = value < min ? min : value;
    return lowerBound > max ? max : lowerBound;
}

double NyxMath::lerp(double min, double max, double ratio) { return min + ratio * (max - min); }

bool NyxMath::inBounds(double value, double lower, double upper) {
    return value > lower && value < upper;
}

bool NyxMath::isOdd(double n) { return (kit::toInt(n) & 1) != 0; }

bool NyxMath::isEven(double n) { return (kit::toInt(n) & 1) == 0; }

int32_t NyxMath::numericComparison(double a, double b) {
    if (a < b) return -1;
    if (a > b) return 1;
    return 0;
}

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
    if (sum > max) return max;
    if (sum > min) return static_cast<int32_t>(sum);
    return min;
}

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

int32_t NyxMath::getDecimals(double number) {
    const std::string text = kit::formatFloat(number);
    const size_t dot = text.find('.');
    if (dot == std::string::npos) return 0;
    return static_cast<int32_t>(text.size() - dot - 1);
}

bool NyxMath::equal(double aValueA, double aValueB, double aDiff) {
    return std::abs(aValueA - aValueB) <= aDiff;
}

}  // namespace nyx::util
