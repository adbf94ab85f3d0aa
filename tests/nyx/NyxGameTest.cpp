/*
 * Tests the game's frame loop using recording doubles for sound, cameras, a plugin and an input
 * device, which each push a line to the shared journal. A test clears the journal, runs frames
 * through the harness and compares the sequence of lines. A fixed-step accumulator turns each
 * frame's milliseconds into steps, and each running frame draws once. State switches, resets, the
 * splash, focus loss, replay pause and resize are checked at the points in a frame where they act.
 */
#include <gtest/gtest.h>

#include "nyx/NyxCamera.h"
#include "nyx/NyxG.h"
#include "nyx/NyxGame.h"
#include "nyx/input/NyxSwipe.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/interfaces/INyxInput.h"
#include "nyx/plugin/NyxPlugin.h"
#include "nyx/system/NyxSplash.h"
#include "nyx/system/frontEnds/CameraFrontEnd.h"
#include "nyx/system/frontEnds/InputFrontEnd.h"
#include "nyx/system/frontEnds/PluginFrontEnd.h"
#include "nyx/system/frontEnds/SoundFrontEnd.h"
#include "nyx/system/frontEnds/VCRFrontEnd.h"
#include "nyx/system/scaleModes/BaseScaleMode.h"
#include "nyx/system/ui/NyxFocusLostScreen.h"
#include "nyx/system/ui/NyxSoundTray.h"
#include "system/GameHarness.h"

using namespace nyx;
using nyxtest::journal;
using nyxtest::RecordingState;

namespace {

// Logs each call, so the journal shows where sound updates fall in a step and which focus notices
// sound receives.
class RecordingSound : public system::frontEnds::SoundFrontEnd {
public:
    void update() override { journal().push_back("sound.update"); }
    void onFocus() override { journal().push_back("sound.onFocus"); }
    void onFocusLost() override { journal().push_back("sound.onFocusLost"); }
};

// Logs the camera calls, so the draw half of a frame can be checked: lock and unlock around the
// drawing, then render.
class RecordingCameras : public system::frontEnds::CameraFrontEnd {
public:
    void lock() override { journal().push_back("cameras.lock"); }
    void render() override { journal().push_back("cameras.render"); }
    void unlock() override { journal().push_back("cameras.unlock"); }
    void update() override { journal().push_back("cameras.update"); }
};

// Logs update and draw and keeps the elapsed time seen during update, so the time scale's effect
// can be read.
class RecordingPlugin : public plugin::NyxPlugin {
public:
    void update() override {
        journal().push_back("plugin.update");
        elapsedSeen = NyxG::elapsed;
    }
    void draw() override { journal().push_back("plugin.draw"); }
    double elapsedSeen = -1;
};

// An input device that logs update and focus changes. Destroy and reset do nothing.
class RecordingDevice : public interfaces::INyxInput {
public:
    void destroy() override {}
    void onFocusLost() override { journal().push_back("device.onFocusLost"); }
    void onFocus() override { journal().push_back("device.onFocus"); }
    void update() override { journal().push_back("device.update"); }
    void reset() override {}
};

class NyxGameTest : public nyxtest::GameHarness {};

// Frames are run in order after start. Only the first state's update and draw lines are counted.
struct AccumulatorCase {
    std::vector<int> frames;  // milliseconds of each frame after create
    int steps;
    int draws;
};

class AccumulatorTest : public nyxtest::GameHarness,
                        public ::testing::WithParamInterface<AccumulatorCase> {};

TEST_P(AccumulatorTest, StepsAndDrawsPerFrame) {
    start();
    journal().clear();
    for (int ms : GetParam().frames) frame(ms);
    // Tracing {16, 0}: 16 + 16 = 32 steps once down to 16, then 16 + 0 = 16 does not step, yet
    // both frames draw.
    EXPECT_EQ(count("state1.update"), GetParam().steps);
    EXPECT_EQ(count("state1.draw"), GetParam().draws);
}

// Step 16 ms, cap 32 ms, the accumulator starts full at 16 and steps only while it is
// strictly greater than the step.
INSTANTIATE_TEST_SUITE_P(
    FixedStep, AccumulatorTest,
    ::testing::Values(AccumulatorCase{{0}, 0, 1},              // 16 is not more than 16
                      AccumulatorCase{{1}, 1, 1},              // first frame of at least 1 ms
                      AccumulatorCase{{15}, 1, 1},
                      AccumulatorCase{{16}, 1, 1},
                      AccumulatorCase{{17}, 1, 1},             // 33 capped at 32: one step
                      AccumulatorCase{{100}, 1, 1},            // a slow frame still runs one step
                      AccumulatorCase{{16, 0}, 1, 2},          // 0 ms after a step: drawn only
                      AccumulatorCase{{16, 16, 16, 16}, 4, 4},
                      AccumulatorCase{{17, 17, 17, 17}, 4, 4},
                      AccumulatorCase{{100, 100, 100}, 3, 3},
                      // 15-ms frames: the remainder shrinks by 1 per frame, the 16th frame
                      // brings it to exactly 16 and does not step.
                      AccumulatorCase{std::vector<int>(16, 15), 15, 16}));

TEST_F(NyxGameTest, RatesGiveSixteenMillisecondStepAndCapOf32) {
    start();
    // The step is a whole number of ms, so seconds are 16 / 1000 = 0.016 rather than 1/60. The
    // accumulator starts holding one step.
    EXPECT_EQ(game->_stepMS, 16);
    EXPECT_DOUBLE_EQ(game->_stepSeconds, 0.016);
    EXPECT_EQ(game->_maxAccumulation, 32);
    EXPECT_EQ(game->_accumulator, 16);
}

TEST_F(NyxGameTest, CreateMakesFirstStateCurrentBeforeFirstFrame) {
    start();
    ASSERT_NE(game->_state, nullptr);
    EXPECT_EQ(game->_state, game->_requestedState);
    // Start runs the state's constructor and then its create, and nothing else, before any frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"state1.new", "state1.create"}));
    // Divisions of 6 show that create reset the globals.
    EXPECT_EQ(NyxG::worldDivisions, 6);
    // Children bottom to top: the default camera, input container, sound tray, focus-lost screen.
    ASSERT_EQ(game->get_numChildren(), 4);
    ASSERT_NE(NyxG::camera, nullptr);
    EXPECT_EQ(game->getChildAt(0), std::static_pointer_cast<kit::DisplayObject>(NyxG::camera->flashSprite));
    EXPECT_EQ(game->getChildAt(1), game->_inputContainer);
    EXPECT_EQ(game->getChildAt(2), std::static_pointer_cast<kit::DisplayObject>(game->soundTray));
    EXPECT_EQ(game->getChildAt(3), std::static_pointer_cast<kit::DisplayObject>(game->_focusLostScreen));
}

TEST_F(NyxGameTest, OneStepThenOneDrawInOrder) {
    NyxG::sound = std::make_shared<RecordingSound>();
    NyxG::cameras = std::make_shared<RecordingCameras>();
    auto plugin = NyxG::plugins->add(std::make_shared<RecordingPlugin>());
    NyxG::inputs->add(std::make_shared<RecordingDevice>());
    start();
    NyxG::swipes.push_back(std::make_shared<input::NyxSwipe>());
    NyxG::timeScale = 0.5;
    journal().clear();
    // 17 ms on top of the starting 16 is cut to the cap of 32, giving one step and then one draw.
    // Inputs, sound, plugins, state and cameras update in that order, and the camera lock wraps
    // the plugin and state drawing.
    frame(17);
    EXPECT_EQ(journal(), (std::vector<std::string>{"device.update", "sound.update", "plugin.update",
                                                   "state1.update", "cameras.update", "cameras.lock",
                                                   "plugin.draw", "state1.draw", "cameras.render",
                                                   "cameras.unlock"}));
    EXPECT_DOUBLE_EQ(plugin->elapsedSeen, 0.008);  // 0.016 s x time scale
    // Swipes collected before the step are cleared by it.
    EXPECT_TRUE(NyxG::swipes.empty());
}

TEST_F(NyxGameTest, VariableStepRunsOneStepWithMeasuredTime) {
    start();
    // With fixed stepping off, each frame steps once using the frame's own time, even a frame of 0
    // ms.
    NyxG::fixedTimestep = false;
    journal().clear();
    frame(0);
    frame(40);
    EXPECT_EQ(count("state1.update"), 2);
    // Elapsed is the last frame's 40 ms in seconds, not a whole step.
    EXPECT_DOUBLE_EQ(NyxG::elapsed, 0.04);
}

TEST_F(NyxGameTest, SwitchRequestTakesEffectAtNextStep) {
    start();
    auto next = std::make_shared<RecordingState>();
    // The request is only recorded, and the current state stays until the next step.
    NyxG::switchState(next);
    EXPECT_NE(game->_state, next);
    journal().clear();
    frame(17);
    // The new state's constructor ran before the journal was cleared. So only the old state's
    // destroy appears, then the new state's create, update and draw.
    EXPECT_EQ(journal(), (std::vector<std::string>{"state1.destroy", "state2.create", "state2.update",
                                                   "state2.draw"}));
    EXPECT_EQ(NyxG::get_state(), next);
}

TEST_F(NyxGameTest, SwitchRequestWithoutStateIsIgnored) {
    start();
    auto current = game->_state;
    // A null request leaves the current state in place and destroys nothing.
    NyxG::switchState(nullptr);
    frame(17);
    EXPECT_EQ(game->_state, current);
    EXPECT_EQ(count("state1.destroy"), 0);
}

// Requests its target once during update, then forgets it so later updates do not ask again.
class SwitchingState : public RecordingState {
public:
    std::shared_ptr<nyx::NyxState> target;
    void update() override {
        RecordingState::update();
        if (target) NyxG::switchState(target);
        target = nullptr;
    }
};

TEST_F(NyxGameTest, SwitchRequestedDuringUpdateWaitsForFollowingStep) {
    start();
    auto first = std::make_shared<SwitchingState>();  // state2
    NyxG::switchState(first);
    frame(17);
    auto second = std::make_shared<RecordingState>();  // state3
    first->target = second;
    journal().clear();
    frame(16);  // state2 updates and requests state3
    EXPECT_EQ(journal(), (std::vector<std::string>{"state2.update", "state2.draw"}));
    journal().clear();
    // The switch requested during the last update runs at the start of this step.
    frame(16);
    EXPECT_EQ(journal(), (std::vector<std::string>{"state2.destroy", "state3.create", "state3.update",
                                                   "state3.draw"}));
}

TEST_F(NyxGameTest, ResetRequestMakesInitialStateAnewInOneStep) {
    start();
    frame(17);
    NyxG::worldDivisions = 2;
    NyxG::timeScale = 3;
    // Reset is recorded like a switch and carried out at the next step.
    NyxG::resetGame();
    journal().clear();
    frame(16);
    // Constructor first, then the reset of the globals, then destroy and create in the switch.
    EXPECT_EQ(journal(), (std::vector<std::string>{"state2.new", "state1.destroy", "state2.create",
                                                   "state2.update", "state2.draw"}));
    EXPECT_EQ(NyxG::worldDivisions, 6);
    EXPECT_DOUBLE_EQ(NyxG::timeScale, 1);
    // Neither flag stays set after the reset step, so the reset is not repeated.
    EXPECT_FALSE(game->_resetGame);
    EXPECT_FALSE(game->_gameJustStarted);
}

TEST_F(NyxGameTest, SplashOpensFirstThenInitialState) {
    // start(false) keeps the splash, which becomes the first state.
    start(false);
    EXPECT_NE(std::dynamic_pointer_cast<system::NyxSplash>(game->_state), nullptr);
    // The splash is marked done, so the later reset goes straight to the initial state.
    EXPECT_TRUE(game->_skipSplash);
    // The splash plays its logo and fade (about 3.6 s), then hands over.
    int frames = 0;
    // Each 17-ms frame runs one 16-ms step, so more than 200 frames means more than 3.2 s of game
    // time. The limit of 400 frames bounds the loop.
    for (; frames < 400 && !std::dynamic_pointer_cast<RecordingState>(game->_state); ++frames) frame(17);
    EXPECT_NE(std::dynamic_pointer_cast<RecordingState>(game->_state), nullptr);
    EXPECT_GT(frames, 200);
    NyxG::resetGame();
    frame(16);
    EXPECT_NE(std::dynamic_pointer_cast<RecordingState>(game->_state), nullptr);
}

TEST_F(NyxGameTest, FocusLossPausesUntilFocusReturns) {
    NyxG::sound = std::make_shared<RecordingSound>();
    NyxG::inputs->add(std::make_shared<RecordingDevice>());
    start();
    focus(true);  // the first focus-in after start: a notice only
    journal().clear();
    focus(false);
    // Sound hears of the loss before the input devices do.
    EXPECT_EQ(journal(), (std::vector<std::string>{"sound.onFocusLost", "device.onFocusLost"}));
    EXPECT_TRUE(game->_focusLostScreen->get_visible());
    // While paused the stage runs at 10 frames per second.
    EXPECT_DOUBLE_EQ(stage->get_frameRate(), 10);
    journal().clear();
    frame(17);
    frame(17);
    EXPECT_TRUE(journal().empty());  // neither steps nor draws
    focus(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"sound.onFocus", "device.onFocus"}));
    EXPECT_FALSE(game->_focusLostScreen->get_visible());
    // Regaining focus puts the stage back at the draw rate of 60.
    EXPECT_DOUBLE_EQ(stage->get_frameRate(), 60);
    journal().clear();
    frame(17);
    EXPECT_EQ(count("state1.update"), 1);
}

TEST_F(NyxGameTest, FirstFocusInIgnoredOnlyWithoutEarlierFocusOut) {
    start();
    focus(false);  // the window loses the focus before it ever reported gaining it
    focus(true);
    // Here the first focus-in follows a focus-out, so it resumes the game instead of being treated
    // as a notice.
    EXPECT_FALSE(game->_lostFocus);
    journal().clear();
    frame(17);
    EXPECT_EQ(count("state1.update"), 1);  // the game does not stay paused with the focus
    // Without an earlier focus-out the first focus-in changes nothing.
    game->_onFocusFiredOnce = false;
    focus(true);
    // That focus-in sets the flag but leaves the pause state alone.
    EXPECT_TRUE(game->_onFocusFiredOnce);
    EXPECT_FALSE(game->_lostFocus);
}

TEST_F(NyxGameTest, WithoutAutoPauseFocusOnlyReachesState) {
    NyxG::sound = std::make_shared<RecordingSound>();
    start();
    NyxG::autoPause = false;
    focus(true);
    journal().clear();
    focus(false);
    frame(17);
    focus(true);
    // With auto-pause off, the state gets the focus notices and sound does not, and the frame in
    // between steps and draws as usual.
    EXPECT_EQ(journal(), (std::vector<std::string>{"state.onFocusLost", "sound.update", "state1.update",
                                                   "state1.draw", "state.onFocus"}));
    EXPECT_DOUBLE_EQ(stage->get_frameRate(), 60);
}

TEST_F(NyxGameTest, ReplayPauseHoldsFramesExceptRequestedStepOrPendingSwitch) {
    start();
    // While replay is paused, a frame neither steps nor draws.
    NyxG::vcr->paused = true;
    journal().clear();
    frame(17);
    EXPECT_TRUE(journal().empty());
    // A step request lets one frame through and is cleared by it.
    NyxG::vcr->stepRequested = true;
    frame(17);
    EXPECT_EQ(journal(), (std::vector<std::string>{"state1.update", "state1.draw"}));
    EXPECT_FALSE(NyxG::vcr->stepRequested);
    journal().clear();
    // A pending switch also lets a frame through while paused, so the new state is created and
    // updated.
    NyxG::switchState(std::make_shared<RecordingState>());
    frame(17);
    EXPECT_EQ(count("state2.create"), 1);
    EXPECT_EQ(count("state2.update"), 1);
}

// Create does nothing here, so the game sits on the stage with no state.
class NoCreateGame : public NyxGame {
public:
    void create(kit::Event*) override {}
};

TEST_F(NyxGameTest, ResizeBeforeAnyStateMeasuresAndSkipsState) {
    auto g = std::make_shared<NoCreateGame>();
    g->init(720, 405, nyxtest::recordingStateClass(), 2, 60, 60, true, false);
    game = g;
    stage->addChild(g);
    stage->setStageSize(1440, 810);
    ASSERT_EQ(g->_state, nullptr);
    // With no state yet, resize still measures the stage and scales the game and input container.
    // It only skips the state.
    g->onResize();
    EXPECT_DOUBLE_EQ(NyxG::_scaleMode->gameSize->x, 1440);
    EXPECT_DOUBLE_EQ(g->get_scaleX(), 1);  // 1440 / 720 / zoom 2
    EXPECT_DOUBLE_EQ(g->_inputContainer->get_scaleX(), 1);
}

TEST_F(NyxGameTest, ResizeMeasuresStageAndCountersGameScale) {
    start();
    stage->setStageSize(1080, 405);  // wider than the game: bars left and right
    // At a height of 405 the scale stays 1, so the 720-wide game is centred: (1080 - 720) / 2 =
    // 180.
    game->onResize();
    EXPECT_DOUBLE_EQ(NyxG::_scaleMode->gameSize->x, 720);
    EXPECT_DOUBLE_EQ(game->get_x(), 180);
    stage->setStageSize(360, 405);  // narrower: half size
    game->onResize();
    EXPECT_DOUBLE_EQ(game->get_scaleX(), 0.5);
    // The input container takes the inverse of the game's scale: 1 / 0.5 = 2.
    EXPECT_DOUBLE_EQ(game->_inputContainer->get_scaleX(), 2);
}

}  // namespace
