/*
 * Builds a teleporter at its place and draws the fixed picture of its type at 0.6 scale, never the
 * stored image path.
 */
#include "game/Teleporter.h"

#include <utility>

#include "nyx/util/NyxPoint.h"

namespace game {

Teleporter::Teleporter(double X, double Y, ThingyType Type, std::string ImgPath, int32_t Id, int32_t RelatedId,
                       bool IsActive)
    : nyx::NyxSprite(0, 0), isActive(IsActive), type(Type), imgPath(std::move(ImgPath)), id(Id) {
    set_x(X);
    set_y(Y);
    relatedId = RelatedId;
    drawGraphics();
}

const char* Teleporter::pictureOf(ThingyType Type) {
    // Only elevators, stairs and doors have a picture; every other type yields null.
    switch (Type) {
        case ThingyType::DOOR: return "assets/images/doorObjThingy.png";
        case ThingyType::STAIRS: return "assets/images/StairObjThingy.png";
        case ThingyType::ELEVATOR: return "assets/images/ElevatorObjThingy.png";
        default: return nullptr;
    }
}

void Teleporter::drawGraphics() {
    // Without a picture nothing is loaded, yet the scale is still set.
    if (const char* picture = pictureOf(type)) loadGraphic(picture);
    scale = std::make_shared<nyx::util::NyxPoint>(0.6, 0.6);
}

}  // namespace game
