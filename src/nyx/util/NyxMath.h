#pragma once
// Rounding, bounding, interpolation, comparisons, point-in-rectangle tests and distances.
#include <cstdint>
#include <memory>

namespace kit {
class Rectangle;
}

namespace nyx {
class NyxSprite;
}
namespace nyx::input::touch {
class NyxTouch;
}

namespace nyx::util {

class NyxPoint;
class NyxRect;

class NyxMath {
public:
    // The smallest positive subnormal double.
    static constexpr double MIN_VALUE = 5e-324;
    // Deliberately not the largest double.
    static constexpr double MAX_VALUE = 1.79e+308;

    // Halves go toward positive infinity; NaN stays NaN, results beyond the 32-bit step saturate.
    static double roundDecimal(double value, int32_t precision);
    static double bound(double value, double min, double max);
    static double lerp(double min, double max, double ratio);
    // Both bounds strict.
    static bool inBounds(double value, double lower, double upper);
    static bool isOdd(double n);
    static bool isEven(double n);
    // -1, 1, or 0 (also when either is not a number).
    static int32_t numericComparison(double a, double b);
    // Edges included.
    static bool pointInCoordinates(double pointX, double pointY, double rectX, double rectY,
                                   double rectWidth, double rectHeight);
    static bool pointInNyxRect(double pointX, double pointY, const NyxRect& rect);
    // True for a missing rectangle; the mouse's world position floored with useWorld, else its
    // screen position. False while there is no mouse.
    static bool mouseInNyxRect(bool useWorld, const std::shared_ptr<NyxRect>& rect = nullptr);
    static bool pointInRectangle(double pointX, double pointY, const kit::Rectangle& rect);
    // The sum bounded by max (tested first) and min.
    static int32_t maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min = 0);
    // The magnitudes of value and amount are added; a zero range gives 0.
    static int32_t wrapValue(int32_t value, int32_t amount, int32_t max);
    static double dotProduct(double ax, double ay, double bx, double by);
    static double vectorLength(double dx, double dy);
    static double getDistance(const NyxPoint& point1, const NyxPoint& point2);
    // Characters after the first "." of the number's "%.10g" text.
    // Distances between sprites are measured between their origin positions (x + origin.x,
    // y + origin.y); the integer forms truncate toward zero, the Within tests take no root.
    static int32_t distanceBetween(const NyxSprite& a, const NyxSprite& b);
    static bool isDistanceWithin(const NyxSprite& a, const NyxSprite& b, double distance,
                                 bool includeEqual = false);
    static int32_t distanceToPoint(const NyxSprite& sprite, const NyxPoint& p);
    static bool isDistanceToPointWithin(const NyxSprite& sprite, const NyxPoint& p, double distance,
                                        bool includeEqual = false);
    static int32_t distanceToMouse(const NyxSprite& sprite);
    static bool isDistanceToMouseWithin(const NyxSprite& sprite, double distance, bool includeEqual = false);
    static int32_t distanceToTouch(const NyxSprite& sprite, const input::touch::NyxTouch& touch);
    static bool isDistanceToTouchWithin(const NyxSprite& sprite, const input::touch::NyxTouch& touch,
                                        double distance, bool includeEqual = false);
    static int32_t getDecimals(double number);
    static bool equal(double aValueA, double aValueB, double aDiff = 0.00001);
};

}  // namespace nyx::util
