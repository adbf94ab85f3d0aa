/*
 * Builds and starts the game: the logical size is fixed at 720 x 405 in Reg, the zoom is the
 * largest that fits that size in the stage, and the engine gets the stage size divided by the
 * zoom, so the view fills the stage.
 */
#include "app/GameClass.h"

#include <cmath>

#include "game/MenuState.h"
#include "game/Reg.h"
#include "kit/Lib.h"
#include "kit/Num.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"

namespace app {

GameClass::GameClass() : initialState(nyx::util::NyxReflect::classOf<game::MenuState>()) {}

std::shared_ptr<GameClass> GameClass::make() {
    auto game = std::make_shared<GameClass>();
    game::Reg::gameWidth = 720;
    game::Reg::gameHeight = 405;
    int32_t stageWidth = 0;
    int32_t stageHeight = 0;
    if (auto current = kit::Lib::current(); current && current->get_stage()) {
        stageWidth = current->get_stage()->get_stageWidth();
        stageHeight = current->get_stage()->get_stageHeight();
    }
    const double ratioX = static_cast<double>(stageWidth) / game::Reg::gameWidth;
    const double ratioY = static_cast<double>(stageHeight) / game::Reg::gameHeight;
    // The smaller ratio: a 1440 x 900 stage gives 2 and 2.222, so zoom 2 and an engine size of 720
    // x 450.
    game::Reg::zoom = ratioY > ratioX ? ratioX : ratioY;
    const int32_t gameWidth = kit::toInt(std::ceil(stageWidth / game::Reg::zoom));
    const int32_t gameHeight = kit::toInt(std::ceil(stageHeight / game::Reg::zoom));
    game->init(gameWidth, gameHeight, game->initialState, game::Reg::zoom, game->framerate, game->framerate,
               game->skipSplash, game->startFullscreen);
    return game;
}

}  // namespace app
