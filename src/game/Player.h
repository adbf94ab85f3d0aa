#pragma once
// A figure driven by a player: three hearts (two spare lives), and blows that kill at once.
#include <cstdint>

#include "game/Entity.h"

namespace game {

class Player : public Entity {
public:
    // Spare lives beyond the current one.
    int32_t lives = 2;

    Player();
    ~Player() override;

    // With a spare life: a new look at a new place and full health; without: the figure dies.
    void kill() override;

    static void registerClass();
};

}  // namespace game
