#pragma once
// The sprite's fallback picture, 16 x 16, a bitmap class registered as
// "nyx._NyxSprite.GraphicDefault".
#include <cstdint>

#include "nyx/system/NyxAssets.h"

namespace nyx {

class GraphicDefault : public system::EmbeddedBitmapData {
public:
    static void registerClass();
    static constexpr const char* resourceName = "__ASSET__:bitmap_nyx__NyxSprite_GraphicDefault";

    explicit GraphicDefault(int width = 0, int height = 0, bool transparent = true,
                            uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmapData(resourceName, width, height, transparent, fillColor) {}
    // Out of line: it anchors the class (and its registration by name) in its own source.
    ~GraphicDefault() override;
};

}  // namespace nyx
