/*
 * Converts a game-pixel position into a camera's screen and world positions. Both public functions
 * share the subtraction and zoom division in toScreen, and the world one then adds the camera's
 * scroll.
 */
#include "nyx/input/CameraPositions.h"

#include "nyx/NyxCamera.h"

namespace nyx::input {

static void toScreen(const std::shared_ptr<NyxCamera>& camera, double gameX, double gameY, util::NyxPoint& out) {
    // Example: camera x 100, zoom 2 and gameX 300 give (300 - 100) / 2 = 100.
    out.x = camera ? (gameX - camera->x) / camera->zoom : gameX;
    out.y = camera ? (gameY - camera->y) / camera->zoom : gameY;
}

std::shared_ptr<util::NyxPoint> screenPositionOn(const std::shared_ptr<NyxCamera>& camera, double gameX, double gameY,
                                                 std::shared_ptr<util::NyxPoint> point) {
    if (!point) point = std::make_shared<util::NyxPoint>();
    toScreen(camera, gameX, gameY, *point);
    return point;
}

std::shared_ptr<util::NyxPoint> worldPositionOn(const std::shared_ptr<NyxCamera>& camera, double gameX, double gameY,
                                                std::shared_ptr<util::NyxPoint> point) {
    util::NyxPoint screen;
    toScreen(camera, gameX, gameY, screen);
    if (!point) point = std::make_shared<util::NyxPoint>();
    // A camera without a scroll point adds nothing; a scroll x of 50 would turn the screen x of
    // 100 above into 150.
    const bool scrolled = camera && camera->scroll;
    point->set((scrolled ? camera->scroll->x : 0) + screen.x, (scrolled ? camera->scroll->y : 0) + screen.y);
    return point;
}

}  // namespace nyx::input
