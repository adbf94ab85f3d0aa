#pragma once
// The kinds of fixture, and the body the trap door and the lever share.
#include <cstdint>
#include <string>

#include "nyx/NyxSprite.h"

namespace game {

enum class ThingyType : int32_t { LADDER = 0, ELEVATOR = 1, STAIRS = 2, DOOR = 3, LEVER = 4, TRAPDOOR = 5 };

// A fixture that shows one picture at its place: the trap door and the lever.
class Thingy : public nyx::NyxSprite {
public:
    bool isActive = false;
    std::string imgPath;

    Thingy(double X, double Y, std::string ImgPath, bool IsActive = false);
    ~Thingy() override = default;

    // Loads imgPath.
    virtual void drawGraphics();
};

}  // namespace game
