#pragma once
// One finished press-drag-release of a touch or a mouse button, in screen positions. The
// start point is the very point of the touch or button that made it, so it follows that
// record's next press.
#include <cstdint>
#include <memory>
#include <string>

#include "nyx/util/NyxPoint.h"

namespace nyx::input {

class NyxSwipe {
public:
    // NyxG::game->ticks when the gesture began.
    double _startTimeInTicks;
    std::shared_ptr<util::NyxPoint> endPosition;
    std::shared_ptr<util::NyxPoint> startPosition;
    // The touch-point id, or the mouse button id (LEFT -1, MIDDLE -2, RIGHT -3).
    int32_t ID;

    explicit NyxSwipe(int32_t Id = -1, std::shared_ptr<util::NyxPoint> StartPosition = nullptr,
                      std::shared_ptr<util::NyxPoint> EndPosition = nullptr, double StartTimeInTicks = 0);
    virtual ~NyxSwipe() = default;

    // Milliseconds from the start to the current frame, computed when asked.
    virtual double get_duration() const;
    // Degrees: 0 up the screen, 90 right, 180 down, -90 left (a fast approximation).
    virtual double get_angle() const;
    virtual double get_distance() const;
    // The debug text; its duration is in seconds.
    virtual std::string toString() const;
};

}  // namespace nyx::input
