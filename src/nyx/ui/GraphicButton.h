#pragma once
// The built-in button picture: 80 x 60, three 80 x 20 frames stacked from the top for the
// normal, highlighted and pressed faces. Registered as "nyx.ui._NyxTypedButton.GraphicButton".
#include <cstdint>

#include "nyx/system/NyxAssets.h"

namespace nyx::ui {

class GraphicButton : public system::EmbeddedBitmapData {
public:
    static constexpr const char* resourceName = "__ASSET__:bitmap_nyx_ui__NyxTypedButton_GraphicButton";

    static void registerClass();

    explicit GraphicButton(int width = 0, int height = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : EmbeddedBitmapData(resourceName, width, height, transparent, fillColor) {}
    ~GraphicButton() override;
};

}  // namespace nyx::ui
