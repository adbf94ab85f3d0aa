/*
 * Measures the window and fits the game to it. onMeasure runs the five update steps in order,
 * because the scale needs gameSize and deviceSize set first, and the game's scale and position
 * read the scale and offset just computed. With the base steps the game takes the whole window, so
 * the offset comes out as 0.
 */
#include "nyx/system/scaleModes/BaseScaleMode.h"

#include <cmath>

#include "kit/Num.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"

namespace nyx::system::scaleModes {

util::NyxPoint BaseScaleMode::zoom(0, 0);

BaseScaleMode::BaseScaleMode()
    : deviceSize(std::make_shared<util::NyxPoint>()),
      gameSize(std::make_shared<util::NyxPoint>()),
      scale(std::make_shared<util::NyxPoint>()),
      offset(std::make_shared<util::NyxPoint>()) {}

void BaseScaleMode::onMeasure(int32_t width, int32_t height) {
    // Scales of 0 or infinity would make the game vanish or divide by zero below.
    if (width <= 0 || height <= 0 || NyxG::width <= 0 || NyxG::height <= 0) return;
    updateGameSize(width, height);
    updateDeviceSize(width, height);
    updateScaleOffset();
    updateGameScale();
    updateGamePosition();
}

void BaseScaleMode::updateGameSize(int32_t width, int32_t height) { gameSize->set(width, height); }

void BaseScaleMode::updateDeviceSize(int32_t width, int32_t height) {
    deviceSize->set(width, height);
}

void BaseScaleMode::updateScaleOffset() {
    // Scale is window pixels per game pixel, divided afterwards by the camera zoom. Example: a
    // 1280-wide window, a 640-wide game and zoom 2 give 2 / 2 = 1.
    scale->set_x(gameSize->x / NyxG::width);
    scale->set_y(gameSize->y / NyxG::height);
    // defaultZoom applies when there is no camera; a camera's own scale replaces it.
    zoom.set(NyxCamera::defaultZoom, NyxCamera::defaultZoom);
    if (NyxG::camera) {
        const util::NyxPoint s = NyxG::camera->getScale();
        zoom.set(s.x, s.y);
    }
    scale->set_x(scale->x / zoom.x);
    scale->set_y(scale->y / zoom.y);
    // Half the leftover space, rounded up, centres the game: device 1000 and game 801 give
    // ceil(99.5) = 100.
    offset->set_x(kit::toInt(std::ceil((deviceSize->x - gameSize->x) * 0.5)));
    offset->set_y(kit::toInt(std::ceil((deviceSize->y - gameSize->y) * 0.5)));
}

void BaseScaleMode::updateGameScale() {
    // Without a game object the measurement is kept but not applied.
    if (!NyxG::game) return;
    NyxG::game->set_scaleX(scale->x);
    NyxG::game->set_scaleY(scale->y);
}

void BaseScaleMode::updateGamePosition() {
    if (!NyxG::game) return;
    NyxG::game->set_x(offset->x);
    NyxG::game->set_y(offset->y);
}

}  // namespace nyx::system::scaleModes
