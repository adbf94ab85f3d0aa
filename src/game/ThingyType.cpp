/*
 * Builds a one-picture fixture: placed at X, Y, then drawn from its image path.
 */
#include "game/ThingyType.h"

#include <utility>

namespace game {

Thingy::Thingy(double X, double Y, std::string ImgPath, bool IsActive)
    : nyx::NyxSprite(0, 0), isActive(IsActive), imgPath(std::move(ImgPath)) {
    set_x(X);
    set_y(Y);
    drawGraphics();
}

void Thingy::drawGraphics() { loadGraphic(imgPath); }

}  // namespace game
