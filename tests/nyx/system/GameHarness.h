/*
 * A test fixture that builds a game on a 720 x 405 headless stage whose time comes from the
 * fixture's `now`, so each frame advances the engine's clock by exactly the milliseconds asked
 * for. RecordingState writes its construction and each lifecycle call into a shared journal,
 * numbered in construction order, and count() queries that journal. SetUp resets the engine, the
 * journal and the counter before any game exists. TearDown detaches the game, resets the engine
 * and restores the real timer, so later tests do not inherit them.
 */
#pragma once
// A game object on a headless stage, driven by an injected clock, with a state class that
// records what the engine does to it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/Event.h"
#include "kit/FocusEvent.h"
#include "kit/Lib.h"
#include "kit/SharedObject.h"
#include "kit/Stage.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/NyxState.h"
#include "nyx/util/NyxReflect.h"

namespace nyxtest {

// Every engine call the tests watch appends one entry.
inline std::vector<std::string>& journal() {
    // A function-local static in an inline function, so every test file that includes this header
    // shares one journal; it persists between tests until SetUp clears it.
    static std::vector<std::string> j;
    return j;
}

class RecordingState : public nyx::NyxState {
public:
    // Reset by SetUp, so the first state made in a test is "state1".
    static inline int constructed = 0;
    int number;
    RecordingState() : number(++constructed) { journal().push_back("state" + std::to_string(number) + ".new"); }
    void create() override {
        nyx::NyxState::create();
        journal().push_back("state" + std::to_string(number) + ".create");
    }
    void update() override {
        nyx::NyxState::update();
        journal().push_back("state" + std::to_string(number) + ".update");
    }
    void draw() override {
        nyx::NyxState::draw();
        journal().push_back("state" + std::to_string(number) + ".draw");
    }
    void destroy() override {
        // Unlike the other hooks, which log after the base call, destroy logs before it.
        journal().push_back("state" + std::to_string(number) + ".destroy");
        nyx::NyxState::destroy();
    }
    void onFocus() override { journal().push_back("state.onFocus"); }
    void onFocusLost() override { journal().push_back("state.onFocusLost"); }
};

inline const nyx::util::NyxClass* recordingStateClass() {
    // The lambda runs only on the first call, registering the class with a default factory so the
    // engine can construct RecordingState from its class; later calls return the same pointer.
    static const nyx::util::NyxClass* cls = [] {
        nyx::util::NyxReflect::define<RecordingState, nyx::NyxState>("nyxtest.RecordingState").factory<>().done();
        return nyx::util::NyxReflect::classOf<RecordingState>();
    }();
    return cls;
}

class GameHarness : public ::testing::Test {
protected:
    int now = 1000;
    std::shared_ptr<kit::Stage> stage;
    std::shared_ptr<nyx::NyxGame> game;

    void SetUp() override {
        kit::SharedObject::setStorageRoot(::testing::TempDir());
        nyx::NyxG::staticInit();
        journal().clear();
        RecordingState::constructed = 0;
        // The lambda captures this, so the kit reads this fixture's `now`; TearDown restores the
        // real timer before the fixture is gone.
        kit::Lib::setTimerSource([this] { return now; });
        stage = std::make_shared<kit::Stage>(720, 405, 0);
    }
    void TearDown() override {
        // The game is removed only while the stage is still its parent.
        if (game && game->get_parent() == stage.get()) stage->removeChild(game);
        nyx::NyxG::staticInit();
        kit::Lib::resetTimerSource();
    }

    // A game with the default rates (60 and 60), splash skipped, on the stage.
    void start(bool skipSplash = true) {
        game = nyx::NyxGame::make(720, 405, recordingStateClass(), 1, 60, 60, skipSplash, false);
        stage->addChild(game);
    }
    // One kit frame after `ms` milliseconds.
    void frame(int ms) {
        now += ms;
        kit::Event e(kit::Event::ENTER_FRAME);
        // The clock moves before the event is dispatched, so the game sees the elapsed
        // milliseconds in this frame.
        stage->dispatchEvent(e);
    }
    void focus(bool in) {
        kit::FocusEvent e(in ? kit::FocusEvent::FOCUS_IN : kit::FocusEvent::FOCUS_OUT);
        stage->dispatchEvent(e);
    }
    int count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : journal()) n += e == entry ? 1 : 0;
        return n;
    }
};

}  // namespace nyxtest
