#pragma once
// Moves an object at constant speed along straight segments through its points. The points
// are copies; the caller's points are never kept.
#include <memory>
#include <vector>

#include "nyx/tweens/motion/Motion.h"
#include "nyx/util/NyxPoint.h"

namespace nyx::tweens::motion {

class LinearPath : public Motion {
public:
    static void registerClass();
    double distance = 0;
    std::vector<std::shared_ptr<util::NyxPoint>> points;
    // Entry i: the path length up to point i.
    std::vector<double> _pointD{0};
    // Entry i: the fraction of the path at point i (measured by setMotion).
    std::vector<double> _pointT{0};
    double _speed = 0;
    int32_t _index = 0;
    std::shared_ptr<util::NyxPoint> _last;
    std::shared_ptr<util::NyxPoint> _prevPoint;
    std::shared_ptr<util::NyxPoint> _nextPoint;

    explicit LinearPath(TweenCallback Complete = nullptr, int32_t Type = 0);

    // Raises "A LinearPath must have at least 2 points to operate." with fewer than 2 points.
    virtual void updatePath();
    // The point at index modulo the number of points (null for a negative remainder); raises
    // "No points have been added to the path yet." without points.
    virtual std::shared_ptr<util::NyxPoint> getPoint(int32_t index = 0);
    virtual std::shared_ptr<LinearPath> addPoint(double x = 0, double y = 0);
    // Measures the path first; with useDuration false the number is a speed.
    virtual std::shared_ptr<LinearPath> setMotion(double durationOrSpeed, bool useDuration = true,
                                                  EaseFunction ease = nullptr);
    std::shared_ptr<NyxTween> start() override;
    void update() override;
    void destroy() override;

private:
    bool _destroyed = false;
};

}  // namespace nyx::tweens::motion
