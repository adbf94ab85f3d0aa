#pragma once
// Moves an object along a cubic Bezier curve with two control points (duration form only).
#include <memory>

#include "nyx/tweens/motion/Motion.h"

namespace nyx::tweens::motion {

class CubicMotion : public Motion {
public:
    static void registerClass();
    double _fromX = 0;
    double _fromY = 0;
    double _toX = 0;
    double _toY = 0;
    double _aX = 0;
    double _aY = 0;
    double _bX = 0;
    double _bY = 0;

    explicit CubicMotion(TweenCallback Complete = nullptr, int32_t Type = 0);

    virtual std::shared_ptr<CubicMotion> setMotion(double fromX, double fromY, double aX, double aY,
                                                   double bX, double bY, double toX, double toY,
                                                   double duration, EaseFunction ease = nullptr);
    void update() override;
};

}  // namespace nyx::tweens::motion
