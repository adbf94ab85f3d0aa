#pragma once
// A game on the kit's own (offscreen) window, so the input devices listen on the real stage,
// stepped on an injected clock: each step() is one kit frame of 17 ms, which runs exactly one
// engine step. The first state is a probe that runs a test's callback inside its update,
// where game code reads the input.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "kit/Event.h"
#include "kit/InputInjector.h"
#include "kit/KeyboardEvent.h"
#include "kit/Lib.h"
#include "kit/Resources.h"
#include "kit/SharedObject.h"
#include "kit/Sprite.h"
#include "kit/Stage.h"
#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/NyxState.h"
#include "nyx/input/NyxSwipe.h"
#include "nyx/util/NyxReflect.h"

namespace nyxtest {

class ProbeState : public nyx::NyxState {
public:
    static inline std::function<void()> onUpdate;
    void update() override {
        nyx::NyxState::update();
        if (onUpdate) onUpdate();
    }
};

inline const nyx::util::NyxClass* probeStateClass() {
    static const nyx::util::NyxClass* cls = [] {
        nyx::util::NyxReflect::define<ProbeState, nyx::NyxState>("nyxtest.input.ProbeState").factory<>().done();
        return nyx::util::NyxReflect::classOf<ProbeState>();
    }();
    return cls;
}

class InputFixture : public ::testing::Test {
protected:
    int now = 1000;
    std::shared_ptr<nyx::NyxGame> game;
    // The swipes each step held while the state updated.
    std::vector<std::vector<std::shared_ptr<nyx::input::NyxSwipe>>> swipesSeen;

    void SetUp() override {
        kit::SharedObject::setStorageRoot(::testing::TempDir());
        nyxRegisterEmbeddedResources();
        kit::Lib::setTimerSource([this] { return now; });
        kit::Lib::create(nullptr, 720, 405, 60, 0, 0, "input");
        kit::InputInjector::flush();
        nyx::NyxG::staticInit();
        ProbeState::onUpdate = [this] { swipesSeen.push_back(nyx::NyxG::swipes); };
        game = nyx::NyxGame::make(720, 405, probeStateClass(), 1, 60, 60, true, false);
        kit::Lib::current()->addChild(game);
    }

    void TearDown() override {
        ProbeState::onUpdate = nullptr;
        if (game && game->get_parent()) kit::Lib::current()->removeChild(game);
        nyx::NyxG::staticInit();
        game = nullptr;
        kit::InputInjector::flush();
        kit::Lib::shutdown();
        kit::Lib::resetTimerSource();
    }

    kit::Stage& stage() { return *kit::Lib::stage(); }

    // One kit frame, one engine step.
    void step() {
        now += 17;
        kit::Event e(kit::Event::ENTER_FRAME);
        stage().dispatchEvent(e);
    }

    void dispatch(kit::Event& e) { stage().dispatchEvent(e); }

    void key(bool down, int code) {
        kit::KeyboardEvent e(down ? kit::KeyboardEvent::KEY_DOWN : kit::KeyboardEvent::KEY_UP, true, false, 0, code);
        dispatch(e);
    }

    // The default camera at (0, 0) with zoom 2 and scroll (100, 50).
    void zoomedCamera() {
        auto& camera = *nyx::NyxG::camera;
        camera.x = 0;
        camera.y = 0;
        camera.set_zoom(2);
        camera.scroll->set(100, 50);
    }
};

}  // namespace nyxtest
