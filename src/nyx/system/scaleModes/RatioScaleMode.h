#pragma once
// Keeps the logical game area's aspect ratio, leaving bars on the other axis.
#include "nyx/system/scaleModes/BaseScaleMode.h"

namespace nyx::system::scaleModes {

class RatioScaleMode : public BaseScaleMode {
public:
    RatioScaleMode() = default;
    void updateGameSize(int32_t width, int32_t height) override;
};

}  // namespace nyx::system::scaleModes
