#pragma once
// A built-in auto-tile strip: 16 tiles of 8 x 8 in a 128 x 8 picture, tile n the outline for
// the auto-tile sum n. Registered as "nyx.tile.GraphicAuto".
#include <cstdint>

#include "nyx/system/NyxAssets.h"

namespace nyx::tile {

class GraphicAuto : public system::EmbeddedBitmapData {
public:
    static void registerClass();
    static constexpr const char* resourceName = "__ASSET__:bitmap_nyx_tile_GraphicAuto";

    explicit GraphicAuto(int width = 0, int height = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmapData(resourceName, width, height, transparent, fillColor) {}
    // Out of line: it anchors the class (and its registration by name) in its own source.
    ~GraphicAuto() override;
};

}  // namespace nyx::tile
