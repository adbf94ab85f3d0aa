/*
 * Checks NyxSystemButton, an icon button on the kit's offscreen stage: a click needs both press
 * and release on it, toggled flips on each click, and alpha reflects the toggle and hover state.
 * Input is either injected and pumped through kit::Input, which goes through the stage's own hit
 * testing, or sent through hover straight to the button to test event orders real input never
 * produces. The expected alphas are 1.0 at rest, 0.3 when toggled in toggle mode, and 0.2 less
 * under the pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/BitmapData.h"
#include "kit/InputInjector.h"
#include "kit/Input.h"
#include "kit/Lib.h"
#include "kit/MouseEvent.h"
#include "kit/Stage.h"
#include "nyx/system/ui/NyxSystemButton.h"

namespace {

using nyx::system::ui::NyxSystemButton;

// A 20 x 20 icon button at (50, 40) on the kit's own (offscreen) stage.
class NyxSystemButtonTest : public ::testing::Test {
protected:
    std::shared_ptr<NyxSystemButton> button;
    int clicks = 0;
    // The toggled flag as the click handler saw it, to show the toggle happens before the handler
    // runs.
    bool toggledSeen = false;

    void SetUp() override {
        kit::Lib::create(nullptr, 200, 100, 60, 0, 0, "system button");
        // Clears injected input left over from an earlier test before the button is built.
        kit::InputInjector::flush();
        make(false);
    }
    void TearDown() override {
        // The button is released before the kit shuts down.
        button = nullptr;
        kit::InputInjector::flush();
        kit::Lib::shutdown();
    }
    void make(bool toggleMode) {
        // Remaking takes the old button off the stage, so only one button is hit-tested.
        if (button && button->get_parent()) button->get_parent()->removeChild(button);
        button = std::make_shared<NyxSystemButton>(
            std::make_shared<kit::BitmapData>(20, 20, false, 0xFF808080),
            [this] {
                ++clicks;
                // The lambda captures this and reads the member, which by then holds the newly
                // made button.
                toggledSeen = button->toggled;
            },
            toggleMode);
        button->set_x(50);
        button->set_y(40);
        kit::Lib::stage()->addChild(button);
    }
    // The default (60, 50) is the centre of the 20 × 20 button at (50, 40).
    void left(bool down, int x = 60, int y = 50) {
        kit::InputInjector::mouseButton(down, kit::InputInjector::BUTTON_LEFT, x, y);
        kit::Lib::input()->pumpEvents();
    }
    void click(int x = 60, int y = 50) {
        left(true, x, y);
        left(false, x, y);
    }
    void moveTo(int x, int y) {
        kit::InputInjector::mouseMove(x, y);
        kit::Lib::input()->pumpEvents();
    }
    // The pointer off the button, onto the bare stage.
    void away() { moveTo(5, 5); }
    // Crossing events dispatched on the button directly, in orders real input never gives.
    void hover(bool over) {
        kit::MouseEvent e(over ? kit::MouseEvent::MOUSE_OVER : kit::MouseEvent::MOUSE_OUT, false);
        button->dispatchEvent(e);
    }
};

TEST_F(NyxSystemButtonTest, ToggleModeFadesTheToggledButton) {
    make(true);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
    // After the click the pointer still rests on the button, so away() is needed before reading
    // the resting alpha.
    click();
    EXPECT_TRUE(button->toggled);
    EXPECT_TRUE(toggledSeen);  // the handler runs after the toggle
    away();
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.3);
    click();
    EXPECT_FALSE(button->toggled);
    EXPECT_FALSE(toggledSeen);
    away();
    EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
    EXPECT_EQ(clicks, 2);
}

TEST_F(NyxSystemButtonTest, WithoutToggleModeClicksFlipButKeepTheAlpha) {
    // Without toggle mode, toggled still flips on every click, so three clicks leave it true.
    click();
    click();
    click();
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(button->toggled);
    away();
    EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
}

TEST_F(NyxSystemButtonTest, AClickNeedsDownAndUpOnTheButton) {
    // Down elsewhere, up on it: no click.
    left(true, 5, 5);
    left(false);
    EXPECT_EQ(clicks, 0);
    // Down on it, up elsewhere: no click, but the next release on it counts.
    left(true);
    left(false, 5, 5);
    EXPECT_EQ(clicks, 0);
    // The press on the button is remembered through the release elsewhere, so this release
    // completes a click.
    left(false);
    EXPECT_EQ(clicks, 1);
    // A second release does nothing.
    left(false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(NyxSystemButtonTest, DisabledIgnoresClicksButStillFadesOnHover) {
    button->enabled = false;
    click();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->toggled);
    // Hover fading still works while the button is disabled.
    hover(true);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.8);
    hover(false);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
}

TEST_F(NyxSystemButtonTest, HoverFadeNeverDrifts) {
    make(true);
    // Toggled 0.3, untoggled 1.0, each 0.2 less while hovered, whatever the order of events.
    hover(true);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.8);
    hover(true);  // a repeated over
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.8);
    // Toggling while hovered goes straight to 0.3 - 0.2 = 0.1, without waiting for the pointer to
    // leave.
    click();  // toggled while hovered
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.1);
    hover(false);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.3);
    hover(false);  // a repeated out
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.3);
    hover(true);
    click();  // untoggled while hovered
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.8);
    hover(false);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
    // Many over/out pairs must not build up error: after fifty the alpha is still exactly 1.0.
    for (int i = 0; i < 50; ++i) {
        hover(true);
        hover(false);
    }
    EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
}

TEST_F(NyxSystemButtonTest, RealPointerMotionFadesWhileOverTheButton) {
    struct Case {
        bool toggled;
        double rest, hovered;
    };
    for (const Case c : {Case{false, 1.0, 0.8}, Case{true, 0.3, 0.1}}) {
        SCOPED_TRACE(c.toggled);
        make(true);
        away();
        // set_toggled changes the resting alpha at once, without a click.
        button->set_toggled(c.toggled);
        EXPECT_DOUBLE_EQ(button->get_alpha(), c.rest);
        // (55, 45) and (65, 55) both lie inside the square from (50, 40) to (70, 60).
        moveTo(55, 45);
        EXPECT_DOUBLE_EQ(button->get_alpha(), c.hovered);
        moveTo(65, 55);  // still on it
        EXPECT_DOUBLE_EQ(button->get_alpha(), c.hovered);
        away();
        EXPECT_DOUBLE_EQ(button->get_alpha(), c.rest);
        // Out of the window from over the button.
        moveTo(60, 50);
        // The pointer leaving the window while over the button also restores the resting alpha.
        kit::InputInjector::window(kit::InputInjector::Window::LEAVE);
        kit::Lib::input()->pumpEvents();
        EXPECT_DOUBLE_EQ(button->get_alpha(), c.rest);
    }
}

TEST_F(NyxSystemButtonTest, TakenOffTheStageUnderThePointerItDoesNotStayLit) {
    moveTo(60, 50);
    ASSERT_DOUBLE_EQ(button->get_alpha(), 0.8);
    kit::Lib::stage()->removeChild(button);
    // Moving over the empty spot where the removed button was clears the hover.
    moveTo(61, 50);  // nothing there now
    EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
    kit::Lib::stage()->addChild(button);
    moveTo(60, 50);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 0.8);
}

TEST_F(NyxSystemButtonTest, IconCanBeGivenLaterOrChanged) {
    // Built without an icon, it has no children until changeIcon adds one, and later calls replace
    // that one child.
    NyxSystemButton bare;
    EXPECT_EQ(bare.get_numChildren(), 0);
    EXPECT_EQ(bare._icon, nullptr);
    auto first = std::make_shared<kit::BitmapData>(4, 4);
    bare.changeIcon(first);
    ASSERT_EQ(bare.get_numChildren(), 1);
    EXPECT_EQ(bare._icon->get_bitmapData(), first);
    auto second = std::make_shared<kit::BitmapData>(8, 8);
    bare.changeIcon(second);
    ASSERT_EQ(bare.get_numChildren(), 1);
    EXPECT_EQ(bare._icon->get_bitmapData(), second);
    // The fixture's button, given its icon in the constructor, also has a single child.
    EXPECT_EQ(button->get_numChildren(), 1);
}

TEST_F(NyxSystemButtonTest, DestroyStopsListening) {
    // destroy drops the icon and stops the listeners, so later clicks and hovers change neither
    // the click count, the pressed flag nor the alpha.
    button->destroy();
    EXPECT_EQ(button->_icon, nullptr);
    click();
    hover(true);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->_mouseDown);
    EXPECT_DOUBLE_EQ(button->get_alpha(), 1.0);
}

}  // namespace
