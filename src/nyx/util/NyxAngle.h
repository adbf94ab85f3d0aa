#pragma once
// Degree/radian factors, fast approximate rotation and angle, polar conversion, sine tables.
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

namespace nyx {
class NyxObject;
class NyxSprite;
}

namespace nyx::input::touch {
class NyxTouch;
}

namespace nyx::util {

class NyxPoint;

class NyxAngle {
public:
    inline static std::vector<double> cosTable;
    inline static std::vector<double> sinTable;
    static constexpr double TO_DEG = 180.0 / std::numbers::pi;
    static constexpr double TO_RAD = std::numbers::pi / 180.0;

    // Fast rotation of (x, y) about the pivot, angle in degrees clockwise on screen;
    // writes into point, or a new point when none is given.
    static std::shared_ptr<NyxPoint> rotatePoint(double x, double y, double pivotX, double pivotY,
                                                 double angle,
                                                 std::shared_ptr<NyxPoint> point = nullptr);
    // Fast approximate heading in degrees: 0 up, 90 right, 180 down, -90 left.
    static double getAngle(const NyxPoint& point1, const NyxPoint& point2);
    static void sinCosGenerator(int32_t length, double sinAmplitude = 1.0,
                                double cosAmplitude = 1.0, double frequency = 1.0);
    static int32_t wrapAngle(double angle);
    static int32_t angleLimit(int32_t angle, int32_t min, int32_t max);
    static double asDegrees(double radians);
    static double asRadians(double degrees);
    // atan2 from the object's screen position to the mouse's screen position; 0 for a missing
    // object (or while there is no mouse).
    // Exact angles (atan2) from a sprite's origin position.
    static double angleBetween(const NyxSprite& a, const NyxSprite& b, bool asDegrees = false);
    static double angleBetweenPoint(const NyxSprite& sprite, const NyxPoint& target, bool asDegrees = false);
    static double angleBetweenTouch(const std::shared_ptr<nyx::NyxObject>& object,
                                    const input::touch::NyxTouch& touch, bool asDegrees = false);
    static double angleBetweenMouse(const std::shared_ptr<nyx::NyxObject>& object, bool asDegrees = false);
    static std::shared_ptr<NyxPoint> getCartesianCoords(double radius, double angle,
                                                        std::shared_ptr<NyxPoint> point = nullptr);
    // x becomes the radius, y the angle in degrees.
    static std::shared_ptr<NyxPoint> getPolarCoords(double x, double y,
                                                    std::shared_ptr<NyxPoint> point = nullptr);
};

}  // namespace nyx::util
