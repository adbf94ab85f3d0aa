#pragma once
// An elevator, stair or door that carries a figure to the teleporter named by relatedId.
#include <cstdint>
#include <string>

#include "game/ThingyType.h"
#include "nyx/NyxSprite.h"

namespace game {

class Teleporter : public nyx::NyxSprite {
public:
    bool isActive = true;
    ThingyType type = ThingyType::LADDER;
    // Stored only; the picture follows the type.
    std::string imgPath;
    // The teleporter's index in the play state's group.
    int32_t id = 0;
    int32_t relatedId = 0;

    Teleporter(double X, double Y, ThingyType Type, std::string ImgPath, int32_t Id, int32_t RelatedId,
               bool IsActive = true);
    ~Teleporter() override = default;

    virtual bool isId(int32_t Id) const { return Id == id; }
    // The picture of the type, drawn at 0.6; the hit box keeps the full picture's size.
    virtual void drawGraphics();

    static const char* pictureOf(ThingyType Type);
};

}  // namespace game
