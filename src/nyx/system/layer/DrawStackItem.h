#pragma once
// One batch of tile records of a camera: records that share one picture, tint mode, blend
// mode and smoothing, handed to the kit in one drawTiles call. A camera's batches form a
// singly linked list through `next`; released batches wait on NyxCamera::_storageHead.
//
// A record is 8 doubles, or 11 when `colored`:
//   x, y, tile id, a, b, c, d, [red, green, blue,] alpha
// x, y place the tile's centre point on the canvas; (a, b, c, d) is the kit's 2x2 matrix.
// Writers call NyxCamera::getDrawStackItem, write at drawData[position ...] (growing the
// array when it is too short) and advance `position` past the values written.
#include <cstdint>
#include <memory>
#include <vector>

namespace nyx::util::loaders {
class CachedGraphics;
}

namespace nyx::system::layer {

class DrawStackItem {
public:
    // Values per record.
    static constexpr int32_t RECORD_SIZE = 8;
    static constexpr int32_t RECORD_SIZE_COLORED = 11;

    bool antialiasing = false;
    // Handed out this frame by getDrawStackItem.
    bool initialized = false;
    // 0 or one of the kit's TILE_BLEND_ADD, TILE_BLEND_MULTIPLY, TILE_BLEND_SCREEN.
    int32_t blending = 0;
    // Records carry red, green and blue multipliers.
    bool colored = false;
    std::shared_ptr<DrawStackItem> next;
    // Values written this frame; where the next record starts.
    int32_t position = 0;
    // Kept with its capacity from frame to frame.
    std::vector<double> drawData;
    std::shared_ptr<util::loaders::CachedGraphics> graphics;

    DrawStackItem() = default;
    virtual ~DrawStackItem();
    DrawStackItem(const DrawStackItem&) = delete;
    DrawStackItem& operator=(const DrawStackItem&) = delete;

    // Drops the picture, the records' storage and the link.
    virtual void dispose();
    // Ready for a new frame: no picture, not handed out, position 0. The tint mode, blend,
    // link and the array (contents and capacity) are kept.
    virtual void reset();
};

}  // namespace nyx::system::layer
