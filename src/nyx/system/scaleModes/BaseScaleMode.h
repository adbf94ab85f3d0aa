#pragma once
// Fits the game sprite into the window: the size it takes, its scale and its placement.
#include <cstdint>
#include <memory>

#include "nyx/util/NyxPoint.h"

namespace nyx::system::scaleModes {

class BaseScaleMode {
public:
    std::shared_ptr<util::NyxPoint> deviceSize;
    std::shared_ptr<util::NyxPoint> gameSize;
    std::shared_ptr<util::NyxPoint> scale;
    std::shared_ptr<util::NyxPoint> offset;

    // Scratch camera zoom of a measurement, shared by all modes.
    static util::NyxPoint zoom;

    BaseScaleMode();
    virtual ~BaseScaleMode() = default;

    virtual void updateGamePosition();
    virtual void updateGameScale();
    virtual void updateScaleOffset();
    virtual void updateDeviceSize(int32_t width, int32_t height);
    virtual void updateGameSize(int32_t width, int32_t height);
    // Measures a window of that size. A window or game area of size 0 (a minimised window)
    // leaves the last measurement in place.
    virtual void onMeasure(int32_t width, int32_t height);
};

}  // namespace nyx::system::scaleModes
