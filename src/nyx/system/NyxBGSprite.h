#pragma once
// Stand-in until sprites exist: the one-pixel background of a sub-state. Holds the pixel
// bitmap a sub-state paints; draws nothing yet.
#include <memory>

#include "kit/BitmapData.h"
#include "nyx/NyxObject.h"

namespace nyx::system {

class NyxBGSprite : public NyxObject {
public:
    NyxBGSprite() : _pixels(std::make_shared<kit::BitmapData>(1, 1, true, 0)) {}

    const std::shared_ptr<kit::BitmapData>& get_pixels() const { return _pixels; }

private:
    std::shared_ptr<kit::BitmapData> _pixels;
};

}  // namespace nyx::system
