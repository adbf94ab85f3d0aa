#pragma once
// One entry of a texture-atlas description.
#include <memory>
#include <string>

#include "kit/Rectangle.h"
#include "nyx/interfaces/INyxDestroyable.h"
#include "nyx/util/NyxPoint.h"

namespace nyx::util::loaders {

class TextureAtlasFrame : public interfaces::INyxDestroyable {
public:
    std::shared_ptr<util::NyxPoint> offset;
    std::shared_ptr<util::NyxPoint> sourceSize;
    bool trimmed = false;
    bool rotated = false;
    // Width and height already swapped for a rotated entry.
    std::shared_ptr<kit::Rectangle> frame;
    std::string name;

    TextureAtlasFrame() = default;
    ~TextureAtlasFrame() override = default;

    void destroy() override;
};

}  // namespace nyx::util::loaders
