#pragma once
// One engine-wide pool of spare kit bitmaps, newest first, bounded; when full the oldest is
// disposed to make room.
#include <cstdint>
#include <memory>
#include <optional>

#include "kit/BitmapData.h"
#include "kit/Rectangle.h"

namespace nyx::util {

namespace _NyxBitmapDataPool {
class NyxBitmapDataPoolNode {
public:
    // Towards the tail (older).
    std::shared_ptr<NyxBitmapDataPoolNode> next;
    // Towards the head (newer).
    std::weak_ptr<NyxBitmapDataPoolNode> prev;
    std::shared_ptr<kit::BitmapData> bmd;

    NyxBitmapDataPoolNode(std::shared_ptr<kit::BitmapData> Bmd,
                          const std::shared_ptr<NyxBitmapDataPoolNode>& Prev,
                          std::shared_ptr<NyxBitmapDataPoolNode> Next)
        : next(std::move(Next)), prev(Prev), bmd(std::move(Bmd)) {}
};
}  // namespace _NyxBitmapDataPool

class NyxBitmapDataPool {
public:
    using Node = _NyxBitmapDataPool::NyxBitmapDataPoolNode;

    NyxBitmapDataPool() = delete;

    static inline int32_t maxLength = 8;
    static inline int32_t length = 0;
    static inline std::shared_ptr<Node> _head;
    static inline std::shared_ptr<Node> _tail;
    static inline kit::Rectangle _rect;

    // The newest pooled bitmap with that transparency and at least (exactly) that size, its
    // top-left width x height filled with fillColor when given; else a new one filled with
    // fillColor or opaque white. The result may be larger than asked.
    static std::shared_ptr<kit::BitmapData> get(int32_t width, int32_t height, bool transparent = true,
                                                std::optional<uint32_t> fillColor = std::nullopt,
                                                bool exactSize = false);
    // The pool owns the bitmap from now on and may dispose it. Null is ignored.
    static void put(const std::shared_ptr<kit::BitmapData>& bitmap);
    static void clear();
    // Disposes the oldest bitmaps beyond the new limit; a limit below 1 counts as 1.
    static int32_t set_maxLength(int32_t value);

private:
    static void _removeTail();
};

}  // namespace nyx::util
