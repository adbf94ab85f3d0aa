#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "kit/InputInjector.h"
#include "kit/Lib.h"
#include "kit/Stage.h"
#include "utils/GamepadUtil.h"
#include "utils/PadButtons.h"

namespace {

using Inject = kit::InputInjector;
using utils::GamepadUtil;
using utils::PadButtons;
using Buttons = std::map<int32_t, int32_t>;

// Two raw virtual pads on the kit's offscreen window; their events reach the stage through
// the kit's own loop, device 0 and device 1 in order of connection.
class GamepadUtilTest : public ::testing::Test {
protected:
    int now = 1000;
    int pad0 = -1, pad1 = -1;

    void SetUp() override {
        // The offscreen window never has the keyboard focus, and SDL drops the pad events of
        // a program without focus unless told otherwise.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        kit::Lib::setTimerSource([this] { return now; });
        kit::Lib::create(nullptr, 64, 64, 60, 0, 0, "pads");
        Inject::flush();
        pad0 = Inject::attachPad(false, 2, 10, 0);
        pump();
        pad1 = Inject::attachPad(false, 2, 10, 0);
        pump();
        ASSERT_GE(pad0, 0);
        ASSERT_GE(pad1, 0);
    }
    void TearDown() override {
        while (Inject::numPads() > 0 && Inject::detachPad(0)) {
        }
        Inject::flush();
        kit::Lib::shutdown();
        kit::Lib::resetTimerSource();
    }
    void pump() {
        now += 17;
        kit::Lib::runFrame();
    }
    void button(int pad, int id, bool down) {
        Inject::padButton(pad, id, down);
        pump();
    }
    void axis(int pad, int which, int value) {
        Inject::padAxis(pad, which, value);
        pump();
    }
};

TEST_F(GamepadUtilTest, ButtonsOfItsOwnDeviceCountAsPressedUntilAnyRelease) {
    GamepadUtil one(0);
    EXPECT_EQ(one.getControllerId(), 0);
    EXPECT_TRUE(one.getPressedbuttons().empty());
    button(pad0, PadButtons::A, true);
    button(pad0, PadButtons::B, true);
    EXPECT_EQ(one.getPressedbuttons(), (Buttons{{0, 0}, {1, 1}}));
    // A release of any button empties the map, the still-held one included.
    button(pad0, PadButtons::A, false);
    EXPECT_TRUE(one.getPressedbuttons().empty());
    EXPECT_EQ(one.getLastbuttonUp(), PadButtons::A);
}

TEST_F(GamepadUtilTest, LastReleaseIsReadOnce) {
    GamepadUtil one(0);
    EXPECT_EQ(one.getLastbuttonUp(), 0);  // before any release
    button(pad0, PadButtons::START, true);
    button(pad0, PadButtons::START, false);
    EXPECT_EQ(one.getLastbuttonUp(), PadButtons::START);
    EXPECT_EQ(one.getLastbuttonUp(), -1);
}

TEST_F(GamepadUtilTest, EventsOfAnotherDeviceChangeNothing) {
    GamepadUtil one(0);
    GamepadUtil two(1);
    button(pad1, PadButtons::X, true);
    axis(pad1, 0, -32768);
    button(pad1, PadButtons::Y, true);
    button(pad1, PadButtons::Y, false);
    EXPECT_TRUE(one.getPressedbuttons().empty());
    EXPECT_EQ(one.getAxis(), 0);
    EXPECT_EQ(one.getLastbuttonUp(), 0);
    EXPECT_EQ(two.getAxis(), -1);
    EXPECT_EQ(two.getLastbuttonUp(), PadButtons::Y);
    EXPECT_EQ(two.getControllerId(), 1);
}

TEST_F(GamepadUtilTest, AxisIsTheFirstAxisOfTheLatestEvent) {
    GamepadUtil one(0);
    axis(pad0, 0, 32767);
    EXPECT_EQ(one.getAxis(), 1);
    axis(pad0, 0, -16384);
    EXPECT_NEAR(one.getAxis(), -0.5, 1e-4);
    // Moving the second axis reports axis 0 as it stands.
    axis(pad0, 1, 32767);
    EXPECT_NEAR(one.getAxis(), -0.5, 1e-4);
}

TEST_F(GamepadUtilTest, ClearKeepsBothRunButtonsWhileEitherIsHeld) {
    struct Case {
        const char* name;
        std::vector<int> held;
        Buttons afterClear;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"A", {PadButtons::A}, {}},
        {"R1", {PadButtons::R1}, {{4, 4}, {5, 5}}},
        {"L1", {PadButtons::L1}, {{4, 4}, {5, 5}}},
        {"L1 and B", {PadButtons::L1, PadButtons::B}, {{4, 4}, {5, 5}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GamepadUtil one(0);
        for (int id : c.held) button(pad0, id, true);
        one.clear();
        EXPECT_EQ(one.getPressedbuttons(), c.afterClear);
        // A second read of a held run button keeps running.
        one.clear();
        EXPECT_EQ(one.getPressedbuttons(), c.afterClear);
        for (int id : c.held) button(pad0, id, false);
        EXPECT_TRUE(one.getPressedbuttons().empty());
    }
}

TEST_F(GamepadUtilTest, ARunEndsOnAnyReleaseUntilARunButtonIsPressedAgain) {
    GamepadUtil one(0);
    button(pad0, PadButtons::R1, true);
    button(pad0, PadButtons::A, true);
    one.clear();
    button(pad0, PadButtons::A, false);  // R1 still held
    one.clear();
    EXPECT_TRUE(one.getPressedbuttons().empty());
    button(pad0, PadButtons::L1, true);
    one.clear();
    EXPECT_EQ(one.getPressedbuttons(), (Buttons{{4, 4}, {5, 5}}));
}

TEST_F(GamepadUtilTest, DestroyedOrFreedReadersStopListening) {
    auto stage = kit::Lib::stage();
    const bool listenedBefore = stage->hasEventListener("buttonDown");
    auto one = std::make_unique<GamepadUtil>(0);
    EXPECT_TRUE(stage->hasEventListener("buttonDown"));
    one->destroy();
    button(pad0, PadButtons::A, true);
    EXPECT_TRUE(one->getPressedbuttons().empty());
    one->destroy();  // twice is harmless
    one.reset();
    EXPECT_EQ(stage->hasEventListener("buttonDown"), listenedBefore);

    // A reader freed without destroy leaves no listener behind either.
    {
        GamepadUtil two(1);
        EXPECT_TRUE(stage->hasEventListener("axisMove"));
    }
    EXPECT_FALSE(stage->hasEventListener("axisMove"));
    axis(pad1, 0, 32767);  // nothing left to call
    button(pad0, PadButtons::A, false);
}

}  // namespace
