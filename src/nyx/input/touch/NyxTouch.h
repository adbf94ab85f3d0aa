#pragma once
// One finger in contact. The point itself is its world position on the default camera,
// whole pixels on the screen; screenX and screenY are floored screen positions. Its release
// (seen by an update) makes a swipe that starts at the record's own press point.
#include <cstdint>
#include <memory>

#include "nyx/util/NyxPoint.h"

namespace kit {
class Point;
}

namespace nyx {
class NyxBasic;
class NyxCamera;
}  // namespace nyx

namespace nyx::input::touch {

class NyxTouch : public util::NyxPoint {
public:
    // NyxG::game->ticks at the update that saw the touch begin; 0 for a new record.
    double _justPressedTimeInTicks = 0;
    std::shared_ptr<util::NyxPoint> _justPressedPosition;
    // Scratch for stage to game conversion.
    std::shared_ptr<kit::Point> _flashPoint;
    // In the game object's pixels, not rounded.
    std::shared_ptr<util::NyxPoint> _globalScreenPosition;
    std::shared_ptr<util::NyxPoint> _point;
    int32_t _last = 0;
    int32_t _current = 0;
    int32_t touchPointID = 0;
    int32_t screenY = 0;
    int32_t screenX = 0;

    // (X, Y) in stage pixels.
    explicit NyxTouch(double X = 0, double Y = 0, int32_t PointID = 0);
    ~NyxTouch() override = default;

    // Any state but RELEASED.
    virtual bool get_isActive() const;
    virtual bool get_justReleased() const;
    virtual bool get_justPressed() const;
    virtual bool get_pressed() const;
    // A stage position: into the game's pixels, then the screen and world positions.
    virtual void updatePosition(double X, double Y);
    virtual void updateCursor();
    virtual void update();
    // Takes a new finger: position, id, RELEASED.
    virtual void reset(double X, double Y, int32_t PointID);
    virtual void deactivate();
    // Against an object (its box, in screen space on the camera) or a group (any existing
    // member, nested groups walked); false for null or anything else.
    virtual bool overlaps(const std::shared_ptr<NyxBasic>& ObjectOrGroup,
                          const std::shared_ptr<NyxCamera>& Camera = nullptr);
    // Without a camera, NyxG::camera; without a point, a new one. Not rounded.
    virtual std::shared_ptr<util::NyxPoint> getScreenPosition(const std::shared_ptr<NyxCamera>& Camera = nullptr,
                                                              std::shared_ptr<util::NyxPoint> point = nullptr);
    virtual std::shared_ptr<util::NyxPoint> getWorldPosition(const std::shared_ptr<NyxCamera>& Camera = nullptr,
                                                             std::shared_ptr<util::NyxPoint> point = nullptr);
    void destroy() override;
};

}  // namespace nyx::input::touch
