#pragma once
// Moves an object at constant speed along a chain of quadratic Bezier segments: start,
// control, end of the first segment, whose end starts the next, and so on.
#include <memory>
#include <vector>

#include "nyx/tweens/motion/Motion.h"
#include "nyx/util/NyxPoint.h"

namespace nyx::tweens::motion {

class QuadPath : public Motion {
public:
    static void registerClass();
    // Scratch space of getCurveLength.
    static util::NyxPoint _Point;
    static util::NyxPoint _Point2;

    std::vector<std::shared_ptr<util::NyxPoint>> _points;
    double _distance = 0;
    double _speed = 0;
    int32_t _index = 0;
    int32_t _numSegs = 0;
    bool _updateCurve = true;
    // Entry k: the fraction of the length where segment k starts; entry _numSegs is 1.
    std::vector<double> _curveT;
    // Entry k: the arc length of segment k.
    std::vector<double> _curveD;
    std::shared_ptr<util::NyxPoint> _a;
    std::shared_ptr<util::NyxPoint> _b;
    std::shared_ptr<util::NyxPoint> _c;

    explicit QuadPath(TweenCallback Complete = nullptr, int32_t Type = 0);

    virtual double getCurveLength(const util::NyxPoint& start, const util::NyxPoint& control,
                                  const util::NyxPoint& end);
    // Raises "A QuadPath must have at least 3 points to operate and number of points must be a
    // odd." unless there are an odd number of points, at least 3.
    virtual void updatePath();
    virtual std::shared_ptr<util::NyxPoint> getPoint(int32_t index = 0);
    virtual std::shared_ptr<QuadPath> addPoint(double x = 0, double y = 0);
    virtual std::shared_ptr<QuadPath> setMotion(double durationOrSpeed, bool useDuration = true,
                                                EaseFunction ease = nullptr);
    std::shared_ptr<NyxTween> start() override;
    void update() override;
    void destroy() override;

private:
    bool _destroyed = false;
};

}  // namespace nyx::tweens::motion
