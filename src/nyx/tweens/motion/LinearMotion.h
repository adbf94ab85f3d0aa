#pragma once
// Moves an object along a straight line.
#include <memory>

#include "nyx/tweens/motion/Motion.h"

namespace nyx::tweens::motion {

class LinearMotion : public Motion {
public:
    static void registerClass();
    double _fromX = 0;
    double _fromY = 0;
    double _moveX = 0;
    double _moveY = 0;
    // -1 until measured.
    double _distance = -1;

    explicit LinearMotion(TweenCallback Complete = nullptr, int32_t Type = 0);

    virtual double get_distance();
    // With useDuration false the number is a speed in pixels per second.
    virtual std::shared_ptr<LinearMotion> setMotion(double fromX, double fromY, double toX, double toY,
                                                    double durationOrSpeed, bool useDuration = true,
                                                    EaseFunction ease = nullptr);
    // A run whose point already sits on the end once `duration` seconds have passed since its
    // start (delay not counted) ends then.
    void update() override;
};

}  // namespace nyx::tweens::motion
