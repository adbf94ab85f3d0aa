#pragma once
// A one-pixel sprite that, drawn, covers the whole view of every camera whatever its scroll;
// a sub-state paints its background colour into the pixel.
#include "nyx/NyxSprite.h"

namespace nyx::system {

class NyxBGSprite : public NyxSprite {
public:
    static void registerClass();
    // A transparent 1 x 1 picture of its own under a fresh "bg_graphic_" key; scroll factor 0.
    NyxBGSprite();
    ~NyxBGSprite() override = default;

    // One record per visible camera: the pixel scaled to the view, at the sprite's own alpha.
    void draw() override;
};

}  // namespace nyx::system
