/*
 * Player figure whose 101-point blow beats the full 100 health it respawns with, and whose kill
 * spends a spare life first.
 */
#include "game/Player.h"

namespace game {

Player::Player() { attackDmg = 101; }

Player::~Player() = default;

void Player::kill() {
    // With lives at 2, two kills respawn the figure.
    if (lives > 0) {
        lives -= 1;
        destroyGraphics();
        generateGraphics();
        placeRandom();
        health = 100;
        return;
    }
    Entity::kill();
}

void Player::registerClass() {
    nyx::util::NyxReflect::define<Player, Entity>("Player").factory<>().field("lives", &Player::lives).done();
}

}  // namespace game
