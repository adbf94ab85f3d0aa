#pragma once
// The 100 x 100 logo picture, a bitmap class registered as "nyx.system.GraphicLogo".
#include <cstdint>

#include "nyx/system/NyxAssets.h"

namespace nyx::system {

class GraphicLogo : public EmbeddedBitmapData {
public:
    static void registerClass();
    static constexpr const char* resourceName = "__ASSET__:bitmap_nyx_system_GraphicLogo";

    explicit GraphicLogo(int width = 0, int height = 0, bool transparent = true,
                         uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmapData(resourceName, width, height, transparent, fillColor) {}
    // Out of line: it anchors the class (and its registration by name) in its own source.
    ~GraphicLogo() override;
};

}  // namespace nyx::system
