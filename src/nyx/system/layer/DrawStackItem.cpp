#include "nyx/system/layer/DrawStackItem.h"

#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx::system::layer {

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
