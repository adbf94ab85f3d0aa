#pragma once
// One batch of tile records of a camera: records that share one picture, tint mode, blend
// mode and smoothing, handed to the kit in one drawTiles call. A camera's batches form a
// singly linked list through `next`; released batches wait on NyxCamera::_storageHead.
//
// A record is the kit's tile record for recordFlags(colored): x, y, tile id, the 2x2 matrix
// a, b, c, d, [red, green, blue,] alpha, laid out as recordLayout(colored) says.
// x, y place the tile's centre point on the canvas.
// Writers call NyxCamera::getDrawStackItem, write at drawData[position ...] (growing the
// array when it is too short) and advance `position` past the values written.
#include <cstdint>
#include <memory>
#include <vector>

#include "kit/Tilesheet.h"

namespace nyx::util::loaders {
class CachedGraphics;
}

namespace nyx::system::layer {

class DrawStackItem {
public:
    // The kit's drawTiles flags of the records (without the blend flag).
    static constexpr int32_t recordFlags(bool colored) {
        using kit::Tilesheet;
        return Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA | (colored ? Tilesheet::TILE_RGB : 0);
    }
    // The kit's layout for those flags (every sprite's draw asks).
    static const kit::TileRecordLayout& recordLayout(bool colored);
    // Values per record.
    static inline const int32_t RECORD_SIZE = recordLayout(false).size;
    static inline const int32_t RECORD_SIZE_COLORED = recordLayout(true).size;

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

namespace recordLayouts {
inline constexpr kit::TileRecordLayout PLAIN = kit::Tilesheet::recordLayout(DrawStackItem::recordFlags(false));
inline constexpr kit::TileRecordLayout TINTED = kit::Tilesheet::recordLayout(DrawStackItem::recordFlags(true));
}  // namespace recordLayouts

inline const kit::TileRecordLayout& DrawStackItem::recordLayout(bool colored) {
    return colored ? recordLayouts::TINTED : recordLayouts::PLAIN;
}

}  // namespace nyx::system::layer
