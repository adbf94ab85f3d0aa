#pragma once
// The kit's offscreen window and the engine's globals for the game's own classes, seeded
// game random numbers and the registry's standard sizes; optionally a game running a
// PlayState, stepped one kit frame (one engine step) at a time on an injected clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/Particle.h"
#include "game/PlayState.h"
#include "game/Reg.h"
#include "kit/Event.h"
#include "kit/InputInjector.h"
#include "kit/KeyboardEvent.h"
#include "kit/Lib.h"
#include "kit/SharedObject.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/util/NyxReflect.h"
#include "utils/GameRandom.h"

namespace gametest {

class KitFixture : public ::testing::Test {
protected:
    int now = 1000;

    void SetUp() override {
        kit::SharedObject::setStorageRoot(::testing::TempDir());
        kit::Lib::setTimerSource([this] { return now; });
        kit::Lib::create(nullptr, 720, 405, 60, 0, 0, "game");
        kit::InputInjector::flush();
        nyx::NyxG::staticInit();
        game::Reg::gameWidth = 720;
        game::Reg::gameHeight = 405;
        game::Reg::zoom = 1;
        utils::GameRandom::seed(1);
    }
    void TearDown() override {
        game::Reg::_level = nullptr;
        game::Reg::aggressionMap = nullptr;
        nyx::NyxG::staticInit();
        kit::InputInjector::flush();
        kit::Lib::shutdown();
        kit::Lib::resetTimerSource();
    }
};

class PlayFixture : public KitFixture {
protected:
    std::shared_ptr<nyx::NyxGame> game;

    void TearDown() override {
        if (game && game->get_parent()) kit::Lib::current()->removeChild(game);
        game = nullptr;
        KitFixture::TearDown();
    }
    // A game whose first state is a PlayState, created at once.
    void start(uint64_t seed = 1) {
        // Registering again only extends the entries the program's start made.
        game::Particle::registerClass();
        game::PlayState::registerClass();
        utils::GameRandom::seed(seed);
        game = nyx::NyxGame::make(720, 405, nyx::util::NyxReflect::classOf<game::PlayState>(), 1, 60, 60, true,
                                  false);
        kit::Lib::current()->addChild(game);
    }
    std::shared_ptr<game::PlayState> play() const {
        return std::dynamic_pointer_cast<game::PlayState>(nyx::NyxG::get_state());
    }
    // One kit frame with its drawing: queued input is handled, then one engine step runs.
    void frame() {
        now += 17;
        kit::Lib::runFrame();
    }
    // One engine step without drawing.
    void step(int n = 1) {
        for (int i = 0; i < n; i++) {
            now += 17;
            kit::Event e(kit::Event::ENTER_FRAME);
            kit::Lib::stage()->dispatchEvent(e);
        }
    }
    // A key event as the kit delivers it to the stage; keyCode is the key's code
    // ("A" 65 ... "Z" 90, "SPACE" 32, "ENTER" 13).
    void key(int keyCode, bool down) {
        kit::KeyboardEvent e(down ? kit::KeyboardEvent::KEY_DOWN : kit::KeyboardEvent::KEY_UP, true, false, 0,
                             keyCode);
        kit::Lib::stage()->dispatchEvent(e);
    }
    void key(char letter, bool down) { key(static_cast<int>(letter), down); }
};

}  // namespace gametest
