#pragma once
// The whole game on the kit's offscreen window, headless: a game object whose first state is
// a given class, run one 17-ms frame at a time on the injected clock, each frame as the kit's
// loop runs it (queued input, sound ends, timer ticks, then "enterFrame": one engine step and
// one engine draw), less the rasterising of the stage. Keys are queued through the kit's
// injector, as a keyboard would send them.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlayFixture.h"
#include "kit/Event.h"
#include "kit/Input.h"
#include "kit/InputInjector.h"
#include "kit/Lib.h"
#include "kit/SoundMixer.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "kit/Timer.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/util/NyxReflect.h"

namespace gametest {

class GameOnWindow : public KitFixture {
protected:
    std::shared_ptr<nyx::NyxGame> game;

    void TearDown() override {
        if (game && game->get_parent()) kit::Lib::current()->removeChild(game);
        game = nullptr;
        KitFixture::TearDown();
    }
    template <class State>
    std::shared_ptr<State> startWith() {
        game = nyx::NyxGame::make(720, 405, nyx::util::NyxReflect::classOf<State>(), 1, 60, 60, true, false);
        kit::Lib::current()->addChild(game);
        auto state = std::dynamic_pointer_cast<State>(nyx::NyxG::get_state());
        EXPECT_NE(state, nullptr);
        return state;
    }
    void frame() {
        now += 17;
        kit::Lib::input()->pumpEvents();
        kit::SoundMixer::dispatchCompleted();
        kit::Timer::dispatchDue();
        kit::Event enterFrame(kit::Event::ENTER_FRAME);
        kit::Lib::stage()->dispatchEvent(enterFrame);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // A key by the kit's key name ("Space", "Q", ...); the next frame sees it.
    static void press(const std::string& name, bool down) { kit::InputInjector::key(down, name); }
    // The state the next step switches to, or null when none was requested.
    std::shared_ptr<nyx::NyxState> requested() const {
        return game->_requestedState == game->_state ? nullptr : game->_requestedState;
    }
};

}  // namespace gametest
