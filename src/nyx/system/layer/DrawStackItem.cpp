#include "nyx/system/layer/DrawStackItem.h"

#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx::system::layer {

int32_t DrawStackItem::recordFlags(bool colored) {
    using kit::Tilesheet;
    return Tilesheet::TILE_TRANS_2x2 | Tilesheet::TILE_ALPHA | (colored ? Tilesheet::TILE_RGB : 0);
}

const kit::TileRecordLayout& DrawStackItem::recordLayout(bool colored) {
    static const kit::TileRecordLayout plain = kit::Tilesheet::recordLayout(recordFlags(false));
    static const kit::TileRecordLayout tinted = kit::Tilesheet::recordLayout(recordFlags(true));
    return colored ? tinted : plain;
}

DrawStackItem::~DrawStackItem() {
    // Unlink iteratively: a long chain released at once must not recurse once per batch.
    std::shared_ptr<DrawStackItem> link = std::move(next);
    while (link && link.use_count() == 1) link = std::move(link->next);
}

void DrawStackItem::dispose() {
    graphics = nullptr;
    drawData = std::vector<double>();
    next = nullptr;
}

void DrawStackItem::reset() {
    graphics = nullptr;
    antialiasing = false;
    initialized = false;
    position = 0;
}

}  // namespace nyx::system::layer
