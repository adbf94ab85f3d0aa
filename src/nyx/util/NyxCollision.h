#pragma once
// Pixel-level collision of sprites (rotation included), a point against a sprite's pixels,
// and invisible wall blocks around a camera. The scratch statics are shared by every call:
// not re-entrant.
#include <cstdint>
#include <memory>

#include "kit/Matrix.h"
#include "kit/Point.h"
#include "kit/Rectangle.h"

namespace nyx {
class NyxSprite;
class NyxCamera;
}  // namespace nyx
namespace nyx::group {
class NyxGroup;
}

namespace nyx::util {

class NyxCollision {
public:
    static constexpr int32_t CAMERA_WALL_OUTSIDE = 0;
    static constexpr int32_t CAMERA_WALL_INSIDE = 1;

    static kit::Point pointA;
    static kit::Point pointB;
    static kit::Point centerA;
    static kit::Point centerB;
    static kit::Matrix matrixA;
    static kit::Matrix matrixB;
    static kit::Matrix testMatrix;
    static kit::Rectangle boundsA;
    static kit::Rectangle boundsB;

    NyxCollision() = delete;

    // True when both sprites, as the camera (null: NyxG::camera) shows them, have a pixel at
    // one place whose alpha reaches the tolerance in both.
    static bool pixelPerfectCheck(const std::shared_ptr<NyxSprite>& Contact, const std::shared_ptr<NyxSprite>& Target,
                                  int32_t AlphaTolerance = 1, const std::shared_ptr<NyxCamera>& Camera = nullptr);
    // Edges of the sprite's box included.
    static bool pixelPerfectPointCheck(int32_t PointX, int32_t PointY, const std::shared_ptr<NyxSprite>& Target,
                                       int32_t AlphaTolerance = 1);
    // Up to four blank tile blocks (left, right, top, bottom) around the camera's view.
    static std::shared_ptr<group::NyxGroup> createCameraWall(const std::shared_ptr<NyxCamera>& Camera,
                                                             int32_t Placement, int32_t Thickness,
                                                             bool AdjustWorldBounds = false);
};

}  // namespace nyx::util
