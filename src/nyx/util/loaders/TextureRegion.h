#pragma once
// A cached picture plus the region of it that is used. Does not count as a use of the picture.
#include <cstdint>
#include <memory>

#include "nyx/system/layer/Region.h"
#include "nyx/util/NyxReflect.h"

namespace nyx::util::loaders {

class CachedGraphics;

class TextureRegion : public util::Reflectable {
public:
    std::shared_ptr<system::layer::Region> region;
    std::shared_ptr<CachedGraphics> data;

    // A width or height of 0 or less becomes the picture's.
    explicit TextureRegion(std::shared_ptr<CachedGraphics> data, int32_t startX = 0,
                           int32_t startY = 0, int32_t tileWidth = 0, int32_t tileHeight = 0,
                           int32_t spacingX = 0, int32_t spacingY = 0, int32_t width = 0,
                           int32_t height = 0);
    ~TextureRegion() override = default;

    virtual void destroy();
    virtual std::shared_ptr<TextureRegion> clone() const;
};

}  // namespace nyx::util::loaders
