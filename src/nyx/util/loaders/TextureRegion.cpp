/*
 * Pairs a cache entry with a Region rectangle. A width or height of 0 or less takes the entry's
 * bitmap size, or 0 when there is no entry or bitmap.
 */
#include "nyx/util/loaders/TextureRegion.h"

#include "nyx/util/loaders/CachedGraphics.h"

namespace nyx::util::loaders {

TextureRegion::TextureRegion(std::shared_ptr<CachedGraphics> Data, int32_t startX, int32_t startY,
                             int32_t tileWidth, int32_t tileHeight, int32_t spacingX, int32_t spacingY,
                             int32_t width, int32_t height)
    : data(std::move(Data)) {
    const auto& bitmap = data ? data->bitmap : nullptr;
    if (width <= 0) width = bitmap ? bitmap->get_width() : 0;
    if (height <= 0) height = bitmap ? bitmap->get_height() : 0;
    region = std::make_shared<system::layer::Region>(startX, startY, tileWidth, tileHeight, spacingX, spacingY,
                                                     width, height);
}

void TextureRegion::destroy() {
    data = nullptr;
    region = nullptr;
}

std::shared_ptr<TextureRegion> TextureRegion::clone() const {
    // With no region left, the copy is built from the entry alone, the same way getRegionForFrame
    // builds a fresh region.
    if (!region) return std::make_shared<TextureRegion>(data);
    return std::make_shared<TextureRegion>(data, region->startX, region->startY, region->tileWidth,
                                           region->tileHeight, region->spacingX, region->spacingY,
                                           region->width, region->height);
}

}  // namespace nyx::util::loaders
