#pragma once
// The game's configuration of the engine: logical size 720 x 405 scaled by a zoom that fits
// the stage, rates 60, first state MenuState, splash skipped, full screen.
#include <cstdint>
#include <memory>

#include "nyx/NyxGame.h"

namespace app {

class GameClass : public nyx::NyxGame {
public:
    bool startFullscreen = true;
    bool skipSplash = true;
    int32_t framerate = 60;
    const nyx::util::NyxClass* initialState = nullptr;

    GameClass();
    ~GameClass() override = default;

    // Computes the sizes from the stage and initialises the engine.
    static std::shared_ptr<GameClass> make();
};

}  // namespace app
