/*
 * Fits the largest rectangle with the logical width-to-height ratio into the window, filling one
 * axis exactly.
 */
#include "nyx/system/scaleModes/RatioScaleMode.h"

#include <cmath>

#include "nyx/NyxG.h"

namespace nyx::system::scaleModes {

void RatioScaleMode::updateGameSize(int32_t width, int32_t height) {
    const double ratio = static_cast<double>(NyxG::width) / NyxG::height;
    const double realRatio = static_cast<double>(width) / height;
    // E.g. logical 640x480 in a 1000x500 window: 2 is not below 1.33, so y=500 and
    // x=floor(666.7)=666.
    if (realRatio < ratio) {
        gameSize->set_x(width);
        gameSize->set_y(std::floor(gameSize->x / ratio));
    } else {
        gameSize->set_y(height);
        gameSize->set_x(std::floor(gameSize->y * ratio));
    }
}

}  // namespace nyx::system::scaleModes
