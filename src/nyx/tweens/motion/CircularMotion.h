#pragma once
// Moves an object once round a circle per run, ending where it started.
#include <memory>

#include "nyx/tweens/motion/Motion.h"

namespace nyx::tweens::motion {

class CircularMotion : public Motion {
public:
    static void registerClass();
    // Radians; increasing angles turn clockwise on the screen.
    double angle = 0;
    double _centerX = 0;
    double _centerY = 0;
    double _radius = 0;
    double _angleStart = 0;
    // +2pi or -2pi.
    double _angleFinish = 0;

    explicit CircularMotion(TweenCallback Complete = nullptr, int32_t Type = 0);

    virtual double get_circumference() const;
    // The start angle is in degrees, counted the opposite way to `angle`. The current point
    // starts on the circle, so the object is never placed elsewhere first.
    virtual std::shared_ptr<CircularMotion> setMotion(double centerX, double centerY, double radius,
                                                      double angle, bool clockwise,
                                                      double durationOrSpeed,
                                                      bool useDuration = true,
                                                      EaseFunction ease = nullptr);
    void update() override;
};

}  // namespace nyx::tweens::motion
