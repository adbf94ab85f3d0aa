#pragma once
// Moves an object along a quadratic Bezier curve with one control point.
#include <memory>

#include "nyx/tweens/motion/Motion.h"
#include "nyx/util/NyxPoint.h"

namespace nyx::tweens::motion {

class QuadMotion : public Motion {
public:
    static void registerClass();
    // Scratch space of get_distance.
    static util::NyxPoint point;
    static util::NyxPoint point2;

    double _distance = -1;
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _controlX = 0;
    double _controlY = 0;

    explicit QuadMotion(TweenCallback Complete = nullptr, int32_t Type = 0);

    // Arc length from the current point through the control point to the end (cached).
    virtual double get_distance();
    virtual std::shared_ptr<QuadMotion> setMotion(double fromX, double fromY, double controlX,
                                                  double controlY, double toX, double toY,
                                                  double durationOrSpeed, bool useDuration = true,
                                                  EaseFunction ease = nullptr);
    void update() override;

    // Closed-form arc length of a quadratic Bezier segment; a straight segment whose control
    // point lies midway (where the closed form divides by zero) measures its straight length.
    static double curveLength(double startX, double startY, double controlX, double controlY,
                              double endX, double endY, util::NyxPoint& scratchA,
                              util::NyxPoint& scratchB);
};

}  // namespace nyx::tweens::motion
