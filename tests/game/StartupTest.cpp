/*
 * Checks that constructing the game class fixes its game area at 720 by 405 for any stage size,
 * derives the zoom and the NyxG view size from the stage, and that running the reflected "Main"
 * entry point leaves the game running with MenuState first. Each test gets storage in a temporary
 * folder, registered classes, freshly reset NyxG globals and a library clock that reads the
 * fixture's own `now`. TearDown shuts the library down, resets NyxG again and restores the real
 * timer, so no state leaks into the next test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameClass.h"
#include "app/Launchwright.h"
#include "app/Main.h"
#include "game/MenuState.h"
#include "game/Reg.h"
#include "kit/Event.h"
#include "kit/Lib.h"
#include "kit/SharedObject.h"
#include "kit/Stage.h"
#include "nyx/NyxG.h"
#include "nyx/util/NyxReflect.h"

namespace {

// One stage size and the zoom and NyxG width and height it should produce.
struct StageCase {
    int width, height;
    double zoom;
    int gameWidth, gameHeight;
};

class GameClassTest : public ::testing::TestWithParam<StageCase> {
protected:
    // Fake clock in milliseconds; moving it forward is the only way time passes for the library in
    // these tests.
    int now = 5000;
    void SetUp() override {
        kit::SharedObject::setStorageRoot(::testing::TempDir());
        app::Launchwright::registerClasses();
        nyx::NyxG::staticInit();
        // The lambda captures `this`, which is why TearDown must restore the real timer before the
        // fixture is destroyed.
        kit::Lib::setTimerSource([this] { return now; });
        // The 320 by 200 size given here is replaced per case by setStageSize before the game is
        // built.
        kit::Lib::create(nullptr, 320, 200, 60, 0, 0, "Test");
    }
    void TearDown() override {
        kit::Lib::shutdown();
        // Clears the NyxG globals the test set, so the next test starts from the same static state
        // SetUp gives it.
        nyx::NyxG::staticInit();
        kit::Lib::resetTimerSource();
    }
};

// The zoom is the smaller of the two stage-to-game ratios, and the NyxG size is the stage size
// divided by that zoom; for 1920 by 1080 both ratios are 2.667, so the view stays 720 by 405.
TEST_P(GameClassTest, ZoomAndGameAreaFitTheStage) {
    const StageCase& c = GetParam();
    kit::Lib::stage()->setStageSize(c.width, c.height);
    auto game = app::GameClass::make();
    EXPECT_EQ(game::Reg::gameWidth, 720);
    EXPECT_EQ(game::Reg::gameHeight, 405);
    EXPECT_NEAR(game::Reg::zoom, c.zoom, 1e-9);
    EXPECT_EQ(nyx::NyxG::width, c.gameWidth);
    EXPECT_EQ(nyx::NyxG::height, c.gameHeight);
    EXPECT_EQ(game->_stepMS, 16);
    EXPECT_EQ(nyx::NyxG::drawFramerate, 60);
    EXPECT_TRUE(game->_skipSplash);
    EXPECT_TRUE(game->_startFullscreen);
    ASSERT_NE(game->_initialState, nullptr);
    EXPECT_EQ(game->_initialState->get_name(), "MenuState");
}

// For 720 by 810 the ratios are 720/720 = 1 and 810/405 = 2, so the zoom is 1 and the whole 720 by
// 810 stage becomes the view.
INSTANTIATE_TEST_SUITE_P(Stages, GameClassTest,
                         ::testing::Values(StageCase{1920, 1080, 1920.0 / 720, 720, 405},
                                           // 768 / 405 is the smaller ratio; 1366 / 1.896 rounds up to 721
                                           StageCase{1366, 768, 768.0 / 405, 721, 405},
                                           StageCase{720, 810, 1, 720, 810}));

TEST_F(GameClassTest, MainAddsGameWhoseFirstStateIsMenuState) {
    const nyx::util::NyxClass* mainClass = nyx::util::NyxReflect::resolveClass("Main");
    ASSERT_NE(mainClass, nullptr);
    // Runs the entry point found by name; the root must then hold exactly one child, a Main, which
    // holds exactly one GameClass.
    mainClass->callStatic("main");
    auto root = kit::Lib::current();
    ASSERT_EQ(root->get_numChildren(), 1);
    auto main = std::dynamic_pointer_cast<app::Main>(root->getChildAt(0));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(kit::Lib::stage()->get_scaleMode(), std::string(kit::StageScaleMode::NO_SCALE));
    ASSERT_EQ(main->get_numChildren(), 1);
    auto game = std::dynamic_pointer_cast<app::GameClass>(main->getChildAt(0));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(nyx::NyxG::game, game);
    EXPECT_NE(std::dynamic_pointer_cast<game::MenuState>(nyx::NyxG::get_state()), nullptr);
    EXPECT_TRUE(nyx::NyxG::fullscreen);
    // The loop runs the empty first state.
    now += 17;
    kit::Event e(kit::Event::ENTER_FRAME);
    kit::Lib::stage()->dispatchEvent(e);
    EXPECT_DOUBLE_EQ(nyx::NyxG::elapsed, 0.016);
    // Detaches Main so the root is left empty before TearDown shuts the library down.
    root->removeChild(main);
}

}  // namespace
