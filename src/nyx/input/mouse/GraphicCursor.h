#pragma once
// The built-in mouse cursor: a 24 x 32 pointer arrow whose tip is the top-left pixel, whatever
// size it is asked for. Registered as "nyx.input.mouse._NyxMouse.GraphicCursor".
#include <cstdint>

#include "nyx/system/NyxAssets.h"

namespace nyx::input::mouse {

class GraphicCursor : public system::EmbeddedBitmapData {
public:
    static void registerClass();
    static constexpr const char* resourceName = "__ASSET__:bitmap_nyx_input_mouse__NyxMouse_GraphicCursor";

    explicit GraphicCursor(int width = 0, int height = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmapData(resourceName, width, height, transparent, fillColor) {}
    // Out of line: it anchors the class (and its registration by name) in its own source.
    ~GraphicCursor() override;
};

}  // namespace nyx::input::mouse
