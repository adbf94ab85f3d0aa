/*
 * Unit tests for the mouse input, driven through the shared input fixture: each test dispatches
 * kit mouse, focus or leave events and then calls step() to run a game update, after which it
 * reads the mouse's button states, positions, wheel, swipes, cursor display or replay records.
 * Events only queue changes on the button records; the update that step() runs turns them into the
 * per-step states the tests check. Where zoomedCamera() is used, the expected numbers fit a zoom
 * of 2 with the camera at (0, 0) and a scroll of (100, 50): pixel 101 gives screen 50.5 and world
 * 150.5.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "kit/Bitmap.h"
#include "kit/BitmapData.h"
#include "kit/FocusEvent.h"
#include "kit/InputInjector.h"
#include "kit/Mouse.h"
#include "kit/MouseEvent.h"
#include "nyx/input/mouse/GraphicCursor.h"
#include "nyx/input/mouse/NyxMouse.h"
#include "nyx/input/mouse/NyxMouseButton.h"
#include "nyx/system/frontEnds/InputFrontEnd.h"
#include "nyx/system/replay/MouseRecord.h"

namespace {

using nyx::NyxG;
using nyx::input::mouse::GraphicCursor;
using nyx::input::mouse::NyxMouse;
using nyx::input::mouse::NyxMouseButton;

// Fixture whose helpers reach the global mouse, set the stage pointer and dispatch events, so that
// each test can alternate events with update steps.
class MouseTest : public nyxtest::InputFixture {
protected:
    NyxMouse& mouse() { return *NyxG::mouse; }

    void pointer(double x, double y) { stage().setPointer(x, y); }

    // Only the event type and the wheel delta (the last constructor argument) vary; the other
    // arguments are fixed, so the pointer position comes from pointer(), not from the event.
    void send(const char* type, int delta = 0) {
        kit::MouseEvent e(type, true, false, 0, 0, false, false, false, false, delta);
        dispatch(e);
    }

    // The state after each step of a script of down "D", up "U", leave "L" and step "S".
    std::vector<int> run(const std::string& script, const char* down, const char* up,
                         const std::shared_ptr<NyxMouseButton>& button) {
        // Characters other than D, U, L and S are ignored, and a state is recorded only on S,
        // after step() has run the update, so the result holds one entry per S in the script.
        std::vector<int> states;
        for (char c : script) {
            if (c == 'D') send(down);
            if (c == 'U') send(up);
            if (c == 'L') send(kit::Event::MOUSE_LEAVE);
            if (c == 'S') {
                step();
                states.push_back(button->current);
            }
        }
        return states;
    }

    // Counts the display children of the cursor container; the load and unload tests use it to
    // check that at most one cursor picture is present.
    int cursorChildren() { return mouse().cursorContainer->get_numChildren(); }
};

// Pixel (101.7, 51.2) gives whole global pixels (101, 51), screen (101 / 2, 51 / 2) = (50.5, 25.5)
// truncated to screenX 50 and screenY 25, and world 50.5 + 100 = 150.5 and 25.5 + 50 = 75.5.
TEST_F(MouseTest, PositionsThroughTheZoomedCamera) {
    zoomedCamera();
    pointer(101.7, 51.2);
    step();
    EXPECT_EQ(mouse()._globalScreenPosition->x, 101);
    EXPECT_EQ(mouse()._globalScreenPosition->y, 51);
    auto screen = mouse().getScreenPosition();
    EXPECT_DOUBLE_EQ(screen->x, 50.5);
    EXPECT_DOUBLE_EQ(screen->y, 25.5);
    EXPECT_EQ(mouse().screenX, 50);
    EXPECT_EQ(mouse().screenY, 25);
    EXPECT_DOUBLE_EQ(mouse().x, 150.5);
    EXPECT_DOUBLE_EQ(mouse().y, 75.5);
    auto world = mouse().getWorldPosition();
    EXPECT_DOUBLE_EQ(world->x, 150.5);
    EXPECT_DOUBLE_EQ(world->y, 75.5);

    // Another camera, into a given point.
    auto other = std::make_shared<nyx::NyxCamera>(20, 10, 100, 100, 4);
    other->scroll->set(-5, 7);
    auto into = std::make_shared<nyx::util::NyxPoint>();
    // The two-argument form fills and returns the point it is given; world = scroll + (pixel -
    // camera position) / zoom, so x = -5 + 81 / 4 = 15.25 and y = 7 + 41 / 4 = 17.25.
    EXPECT_EQ(mouse().getWorldPosition(other, into), into);
    EXPECT_DOUBLE_EQ(into->x, -5 + (101 - 20) / 4.0);
    EXPECT_DOUBLE_EQ(into->y, 7 + (51 - 10) / 4.0);
}

// With the camera moved to (1, 4), pixel (0, 0) gives screen (-0.5, -2); screenX becomes 0, not
// -1, so the conversion truncates rather than floors, while the world x keeps the fraction: 100 -
// 0.5 = 99.5.
TEST_F(MouseTest, ScreenCoordinatesTruncateTowardZero) {
    zoomedCamera();
    NyxG::camera->x = 1;
    NyxG::camera->y = 4;
    pointer(0, 0);
    step();
    EXPECT_DOUBLE_EQ(mouse().getScreenPosition()->x, -0.5);
    EXPECT_EQ(mouse().screenX, 0);
    EXPECT_EQ(mouse().screenY, -2);
    EXPECT_DOUBLE_EQ(mouse().x, 99.5);
}

TEST_F(MouseTest, ButtonStatesPerStep) {
    struct Case {
        const char* script;
        std::vector<int> states;
    };
    // In the expected lists 2 is the step of a press, 1 a held button, -1 the step of a release, 0
    // an idle button and FAST a press and release that both arrived before one update.
    const int FAST = NyxMouseButton::FAST_PRESS_RELEASE;
    const Case cases[] = {
        {"DSSSUSS", {2, 1, 1, -1, 0}},
        // A click between two steps: one step of FAST_PRESS_RELEASE.
        {"DUSS", {FAST, 0}},
        {"DDSS", {1, 1}},
        {"DSSUDSS", {2, 1, 2, 1}},
        // A release before the update after the press step still finds JUST_PRESSED.
        {"DSUSS", {2, FAST, 0}},
        {"DUDSS", {2, 1}},
        {"USS", {0, 0}},
    };
    struct Button {
        const char* down;
        const char* up;
        std::shared_ptr<NyxMouseButton> button;
    };
    const Button buttons[] = {
        {kit::MouseEvent::MOUSE_DOWN, kit::MouseEvent::MOUSE_UP, mouse()._leftButton},
        {kit::MouseEvent::MIDDLE_MOUSE_DOWN, kit::MouseEvent::MIDDLE_MOUSE_UP, mouse()._middleButton},
        {kit::MouseEvent::RIGHT_MOUSE_DOWN, kit::MouseEvent::RIGHT_MOUSE_UP, mouse()._rightButton},
    };
    for (const auto& b : buttons) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(b.down) + " " + c.script);
            // Each case starts from reset buttons, so states never leak from one script or button
            // into the next.
            mouse().reset();
            EXPECT_EQ(run(c.script, b.down, b.up, b.button), c.states);
        }
    }
}

TEST_F(MouseTest, FastClickIsJustPressedAndJustReleasedButNotPressed) {
    std::vector<bool> seen;
    // Replacing onUpdate captures the flags from inside the update itself; the swipe list is
    // pushed by hand because this probe takes the place of the one that otherwise fills
    // swipesSeen.
    nyxtest::ProbeState::onUpdate = [&] {
        seen = {NyxG::mouse->get_justPressed(), NyxG::mouse->get_justReleased(), NyxG::mouse->get_pressed()};
        swipesSeen.push_back(NyxG::swipes);
    };
    send(kit::MouseEvent::MOUSE_DOWN);
    send(kit::MouseEvent::MOUSE_UP);
    step();
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
    // A fast click makes no swipe in the step where it is seen.
    EXPECT_TRUE(swipesSeen.back().empty());
    step();
    EXPECT_EQ(seen, (std::vector<bool>{false, false, false}));

    // The right click and the middle press arrive before the same update, so each button's states
    // are kept apart: right reads as a fast click and middle as a fresh press.
    send(kit::MouseEvent::RIGHT_MOUSE_DOWN);
    send(kit::MouseEvent::RIGHT_MOUSE_UP);
    send(kit::MouseEvent::MIDDLE_MOUSE_DOWN);
    step();
    EXPECT_TRUE(mouse().get_justPressedRight());
    EXPECT_TRUE(mouse().get_justReleasedRight());
    EXPECT_FALSE(mouse().get_pressedRight());
    EXPECT_TRUE(mouse().get_justPressedMiddle());
    EXPECT_TRUE(mouse().get_pressedMiddle());
    EXPECT_FALSE(mouse().get_justReleasedMiddle());
}

TEST_F(MouseTest, APressAndReleaseMakesOneSwipe) {
    zoomedCamera();
    pointer(20, 40);
    send(kit::MouseEvent::MOUSE_DOWN);
    step();  // press seen at screen (10, 20)
    // The press step's tick count is the swipe's start time; the three steps after it at 17 ticks
    // each give the duration of 3 * 17 checked below.
    const int pressTicks = game->ticks;
    pointer(61, 3);
    step();
    step();
    send(kit::MouseEvent::MOUSE_UP);
    step();  // release seen at screen (30.5, 1.5)
    // The fixture's probe stores one swipe list per step, four here, and only the release step
    // holds a swipe.
    ASSERT_EQ(swipesSeen.size(), 4u);
    EXPECT_TRUE(swipesSeen[0].empty());
    EXPECT_TRUE(swipesSeen[2].empty());
    ASSERT_EQ(swipesSeen[3].size(), 1u);
    const auto swipe = swipesSeen[3][0];
    EXPECT_EQ(swipe->ID, NyxMouseButton::LEFT);
    // Start (20, 40) and end (61, 3) are stage pixels halved by the zoom of 2, giving (10, 20) and
    // (30.5, 1.5).
    EXPECT_DOUBLE_EQ(swipe->startPosition->x, 10);
    EXPECT_DOUBLE_EQ(swipe->startPosition->y, 20);
    EXPECT_DOUBLE_EQ(swipe->endPosition->x, 30.5);
    EXPECT_DOUBLE_EQ(swipe->endPosition->y, 1.5);
    EXPECT_EQ(swipe->_startTimeInTicks, pressTicks);
    EXPECT_DOUBLE_EQ(swipe->get_duration(), 3 * 17);
    EXPECT_TRUE(NyxG::swipes.empty());  // emptied at the end of the step

    // The start point is the button's own: its next press overwrites it.
    pointer(2, 2);
    send(kit::MouseEvent::MOUSE_DOWN);
    step();
    // The swipe kept its pointer to the button's press position, so pixel (2, 2), which is screen
    // (1, 1), shows up in the swipe from the earlier release.
    EXPECT_DOUBLE_EQ(swipe->startPosition->x, 1);
    EXPECT_EQ(swipe->startPosition, mouse()._leftButton->_justPressedPosition);

    // Right and middle buttons make swipes with their ids.
    send(kit::MouseEvent::RIGHT_MOUSE_DOWN);
    send(kit::MouseEvent::MIDDLE_MOUSE_DOWN);
    step();
    step();
    send(kit::MouseEvent::RIGHT_MOUSE_UP);
    send(kit::MouseEvent::MIDDLE_MOUSE_UP);
    step();
    ASSERT_EQ(swipesSeen.back().size(), 2u);
    // Middle comes before right although right was released first, so the list order depends on
    // the button, not on the event order.
    EXPECT_EQ(swipesSeen.back()[0]->ID, NyxMouseButton::MIDDLE);
    EXPECT_EQ(swipesSeen.back()[1]->ID, NyxMouseButton::RIGHT);
}

TEST_F(MouseTest, WheelDeltaLastsOneStepAndIsNotSummed) {
    send(kit::MouseEvent::MOUSE_WHEEL, 3);
    send(kit::MouseEvent::MOUSE_WHEEL, -2);
    // A second wheel event replaces the first, and the value is readable before any update has
    // run.
    EXPECT_EQ(mouse().wheel, -2);
    step();
    EXPECT_EQ(mouse().wheel, -2);
    step();
    // The delta is cleared one update after the update that first saw it.
    EXPECT_EQ(mouse().wheel, 0);
    step();
    EXPECT_EQ(mouse().wheel, 0);
}

TEST_F(MouseTest, LeavingTheWindowReleasesRightAndMiddleOnly) {
    send(kit::MouseEvent::MOUSE_DOWN);
    send(kit::MouseEvent::RIGHT_MOUSE_DOWN);
    send(kit::MouseEvent::MIDDLE_MOUSE_DOWN);
    step();
    step();
    send(kit::Event::MOUSE_LEAVE);
    step();
    // The left button stays pressed after the pointer leaves the window, while right and middle
    // are released by the leave event.
    EXPECT_TRUE(mouse().get_pressed());
    EXPECT_TRUE(mouse().get_justReleasedRight());
    EXPECT_TRUE(mouse().get_justReleasedMiddle());
    EXPECT_FALSE(mouse().get_pressedRight());
    // A button pressed just before the pointer leaves counts as a fast click.
    send(kit::MouseEvent::RIGHT_MOUSE_DOWN);
    send(kit::Event::MOUSE_LEAVE);
    // The leave lands before any update has seen the press, so the right button goes straight to
    // FAST_PRESS_RELEASE without a step.
    EXPECT_EQ(mouse()._rightButton->current, NyxMouseButton::FAST_PRESS_RELEASE);
}

TEST_F(MouseTest, TheGameStartShowsTheBuiltInArrowInTheInputContainer) {
    // onGameStart ran when the first state started.
    ASSERT_EQ(mouse().cursorContainer, game->_inputContainer);
    // The input container neither takes mouse events nor passes them to its children.
    EXPECT_FALSE(game->_inputContainer->get_mouseChildren());
    EXPECT_FALSE(game->_inputContainer->get_mouseEnabled());
    ASSERT_NE(mouse()._cursor, nullptr);
    EXPECT_EQ(cursorChildren(), 1);
    const auto& picture = mouse()._cursor->get_bitmapData();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->get_width(), 24);
    EXPECT_EQ(picture->get_height(), 32);
    // Only the alpha byte of the top-left pixel is checked.
    EXPECT_EQ(picture->getPixel32(0, 0) >> 24, 0xFFu);  // the tip
    EXPECT_TRUE(game->_inputContainer->get_visible());
    EXPECT_FALSE(kit::Mouse::get_visible());

    // The container follows the pointer in game pixels while visible.
    pointer(33.9, 12.2);
    step();
    // The container follows whole pixels of the pointer: 33.9 and 12.2 give 33 and 12.
    EXPECT_EQ(game->_inputContainer->get_x(), 33);
    EXPECT_EQ(game->_inputContainer->get_y(), 12);
    mouse().set_visible(false);
    pointer(50, 60);
    step();
    // A hidden mouse leaves the container where it was.
    EXPECT_EQ(game->_inputContainer->get_x(), 33);
}

// Each row sets both flags and checks who draws the cursor: the container shows only when visible
// and not using the system cursor, and the system cursor shows only when visible and in use.
TEST_F(MouseTest, CursorDisplayByVisibleAndSystemCursor) {
    auto& container = *mouse().cursorContainer;
    struct Case {
        bool useSystemCursor;
        bool visible;
        bool containerShown;
        bool systemShown;
    };
    const Case cases[] = {
        {false, true, true, false},
        {true, true, false, true},
        {false, false, false, false},
        {true, false, false, false},  // hiding hides the system cursor too
    };
    for (const auto& c : cases) {
        mouse().set_useSystemCursor(c.useSystemCursor);
        mouse().set_visible(c.visible);
        EXPECT_EQ(container.get_visible(), c.containerShown) << c.useSystemCursor << c.visible;
        EXPECT_EQ(kit::Mouse::get_visible(), c.systemShown) << c.useSystemCursor << c.visible;
        EXPECT_EQ(mouse().visible, c.visible);
        EXPECT_EQ(mouse().useSystemCursor, c.useSystemCursor);
    }
}

TEST_F(MouseTest, FocusLossShowsTheSystemCursorAndFocusRestoresTheCursor) {
    send(kit::MouseEvent::MOUSE_DOWN);
    step();
    kit::FocusEvent out(kit::FocusEvent::FOCUS_OUT);
    dispatch(out);
    EXPECT_FALSE(mouse().cursorContainer->get_visible());
    EXPECT_TRUE(kit::Mouse::get_visible());
    EXPECT_FALSE(mouse().visible);
    // The mouse records that it was visible when focus was lost, so that regaining focus can bring
    // the cursor back.
    EXPECT_TRUE(mouse()._visibleWhenFocusLost);
    kit::FocusEvent in(kit::FocusEvent::FOCUS_IN);
    dispatch(in);
    EXPECT_TRUE(mouse().visible);
    EXPECT_TRUE(mouse().cursorContainer->get_visible());
    EXPECT_FALSE(kit::Mouse::get_visible());
    // Regaining focus resets the buttons, so the left press from before the focus loss is gone.
    EXPECT_FALSE(mouse().get_pressed());  // the buttons were reset

    // A hidden cursor stays hidden after the focus returns.
    mouse().set_visible(false);
    mouse().onFocusLost();
    EXPECT_TRUE(kit::Mouse::get_visible());
    mouse().onFocus();
    // Because the cursor was already hidden at focus loss, onFocus keeps both the game cursor and
    // the system cursor hidden.
    EXPECT_FALSE(mouse().visible);
    EXPECT_FALSE(kit::Mouse::get_visible());
}

TEST_F(MouseTest, LoadAndUnloadCursorPictures) {
    auto& container = *mouse().cursorContainer;
    auto own = std::make_shared<kit::BitmapData>(5, 6, true, 0xFF00FF00);
    // The arguments map to scale 2 on both axes and the offsets (-3, 4), as the checks below show;
    // the loaded picture replaces the arrow instead of adding a second child.
    mouse().load(own, 2, -3, 4);
    EXPECT_EQ(cursorChildren(), 1);
    EXPECT_EQ(mouse()._cursor->get_bitmapData(), own);
    EXPECT_EQ(mouse()._cursor->get_x(), -3);
    EXPECT_EQ(mouse()._cursor->get_y(), 4);
    EXPECT_EQ(mouse()._cursor->get_scaleX(), 2);
    EXPECT_EQ(mouse()._cursor->get_scaleY(), 2);

    // A class value is instantiated; an asset id that names no picture gives the arrow.
    mouse().load(nyx::util::NyxReflect::classOf<GraphicCursor>());
    EXPECT_EQ(mouse()._cursor->get_bitmapData()->get_width(), 24);
    // An id that names no picture falls back to the arrow, still as the only child.
    mouse().load(std::string("no/such/cursor.png"));
    EXPECT_EQ(cursorChildren(), 1);
    EXPECT_EQ(mouse()._cursor->get_bitmapData()->get_width(), 24);

    // Unloading while shown puts the arrow back.
    mouse().load(own);
    container.set_visible(true);
    // Unloading while the container is visible puts the 24 by 32 arrow back instead of leaving no
    // cursor.
    mouse().unload();
    ASSERT_NE(mouse()._cursor, nullptr);
    EXPECT_EQ(mouse()._cursor->get_bitmapData()->get_height(), 32);
    EXPECT_EQ(cursorChildren(), 1);
    // While hidden it removes the picture; showing loads the arrow again.
    mouse().set_visible(false);
    mouse().unload();
    // Hidden, unloading drops the picture and the child entirely; a second unload with nothing
    // loaded changes nothing.
    EXPECT_EQ(mouse()._cursor, nullptr);
    EXPECT_EQ(cursorChildren(), 0);
    mouse().unload();  // nothing loaded: nothing happens
    mouse().set_visible(true);
    // Showing the mouse again reloads the arrow when no picture is present.
    ASSERT_NE(mouse()._cursor, nullptr);
    EXPECT_EQ(cursorChildren(), 1);
    // Loading does not change the container's visibility.
    mouse().set_visible(false);
    mouse().load(own);
    EXPECT_FALSE(container.get_visible());
}

TEST_F(MouseTest, GraphicCursorIsAlwaysTheArrow) {
    // The constructor's size and fill arguments are ignored: the picture is always the 24 by 32
    // arrow.
    GraphicCursor cursor(100, 3, false, 0xFF123456);
    EXPECT_EQ(cursor.get_width(), 24);
    EXPECT_EQ(cursor.get_height(), 32);
    // The class is registered for reflection under this dotted name, which is what lets a class
    // value be loaded as a cursor.
    EXPECT_TRUE(nyx::util::NyxReflect::resolveClass("nyx.input.mouse._NyxMouse.GraphicCursor"));
}

TEST_F(MouseTest, RecordAndPlayback) {
    pointer(7, 9);
    step();
    auto first = mouse().record();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->x, 7);
    EXPECT_EQ(first->y, 9);
    EXPECT_EQ(first->button, NyxMouseButton::RELEASED);
    EXPECT_EQ(first->wheel, 0);
    // record() returns null when nothing changed since the last record: same position, left button
    // released and no wheel.
    EXPECT_EQ(mouse().record(), nullptr);  // still, released, no wheel
    send(kit::MouseEvent::MOUSE_DOWN);
    step();
    // While the left button is not released, every call returns a record, even with nothing new in
    // between.
    for (int i = 0; i < 2; i++) {
        auto held = mouse().record();
        ASSERT_NE(held, nullptr);
        EXPECT_EQ(held->button, NyxMouseButton::JUST_PRESSED);
    }

    zoomedCamera();
    // last is set by hand so the test can show that playback leaves it alone and writes only
    // current.
    mouse()._leftButton->last = NyxMouseButton::PRESSED;
    // Playback of pixel (40, 60) with the zoomed camera gives screen (20, 30) and world x 20 + 100
    // = 120, and the recorded wheel value 2.
    mouse().playback(nyx::system::replay::MouseRecord(40, 60, NyxMouseButton::JUST_RELEASED, 2));
    EXPECT_EQ(mouse()._leftButton->current, NyxMouseButton::JUST_RELEASED);
    EXPECT_EQ(mouse()._leftButton->last, NyxMouseButton::PRESSED);
    EXPECT_EQ(mouse().wheel, 2);
    EXPECT_EQ(mouse().screenX, 20);
    EXPECT_EQ(mouse().screenY, 30);
    EXPECT_DOUBLE_EQ(mouse().x, 120);
}

TEST_F(MouseTest, RealMouseEventsThroughTheKit) {
    ASSERT_TRUE(kit::InputInjector::mouseMove(30, 20));
    ASSERT_TRUE(kit::InputInjector::mouseButton(true, kit::InputInjector::BUTTON_RIGHT, 30, 20));
    ASSERT_TRUE(kit::InputInjector::mouseWheel(1));
    // The injected move, right press and wheel reach the mouse only once the kit has run a frame,
    // and the game sees them on the next step.
    kit::Lib::runFrame();
    step();
    EXPECT_TRUE(mouse().get_justPressedRight());
    EXPECT_EQ(mouse().wheel, 1);
    EXPECT_EQ(mouse().screenX, 30);
    EXPECT_EQ(mouse().screenY, 20);
}

TEST_F(MouseTest, ASecondMouseIsRefusedByTheList) {
    auto second = std::make_shared<NyxMouse>();
    // Adding a second mouse returns the argument but leaves the list unchanged: four inputs, with
    // the original mouse still at index 1.
    EXPECT_EQ(NyxG::inputs->add_nyx_input_mouse_NyxMouse(second), second);
    EXPECT_EQ(NyxG::inputs->list.size(), 4u);
    EXPECT_EQ(NyxG::inputs->list[1], std::static_pointer_cast<nyx::interfaces::INyxInput>(NyxG::mouse));
}

TEST_F(MouseTest, DestroyDropsWhatTheMouseHolds) {
    // destroy() clears the cursor container and the button records.
    mouse().destroy();
    EXPECT_EQ(mouse().cursorContainer, nullptr);
    EXPECT_EQ(mouse()._leftButton, nullptr);
    // Events and steps afterwards are harmless.
    send(kit::MouseEvent::MOUSE_DOWN);
    send(kit::MouseEvent::MOUSE_WHEEL, 1);
    send(kit::Event::MOUSE_LEAVE);
    step();
    // After destroy, dispatched events and updates leave the mouse unpressed and with nothing to
    // record instead of failing.
    EXPECT_FALSE(mouse().get_pressed());
    EXPECT_EQ(mouse().record(), nullptr);
}

}  // namespace
