#pragma once
// The record of one registered tile, kept so that the tiles can be registered again on a new
// kit tile sheet when the picture's pixels are reloaded.
#include <cstdint>
#include <memory>

#include "kit/Point.h"
#include "kit/Rectangle.h"

namespace nyx::system::layer {

class RectPointTileID {
public:
    int32_t id = -1;
    std::shared_ptr<kit::Point> point;
    std::shared_ptr<kit::Rectangle> rect;

    RectPointTileID(int32_t ID, std::shared_ptr<kit::Rectangle> Rect, std::shared_ptr<kit::Point> Point = nullptr)
        : id(ID), point(std::move(Point)), rect(std::move(Rect)) {}
    virtual ~RectPointTileID() = default;

    virtual void destroy() {
        rect = nullptr;
        point = nullptr;
    }
};

}  // namespace nyx::system::layer
