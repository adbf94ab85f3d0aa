/*
 * Drives the gamepad manager through the fixture's stage. Each helper builds a kit::JoystickEvent
 * and dispatches it. The first event for a device number makes a pad, and step() runs one engine
 * step in which button states move on. The states seen here are 2 just pressed, 1 pressed, -1 just
 * released and 0 released, and a button gets its record on its first down or up event. Axes are
 * filtered by the dead zone when read, while hat and ball values are filtered when they arrive.
 * reset() clears states but keeps pads and records, and destroy() drops the pads.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "InputFixture.h"
#include "kit/FocusEvent.h"
#include "kit/JoystickEvent.h"
#include "nyx/input/gamepad/NyxGamepad.h"
#include "nyx/input/gamepad/NyxGamepadButton.h"
#include "nyx/input/gamepad/NyxGamepadManager.h"

namespace {

using nyx::NyxG;
using nyx::input::gamepad::NyxGamepad;
using nyx::input::gamepad::NyxGamepadManager;
using kit::JoystickEvent;

class GamepadTest : public nyxtest::InputFixture {
protected:
    // The manager NyxG holds for the running game; every helper's event reaches it through the
    // stage.
    NyxGamepadManager& pads() { return *NyxG::gamepads; }

    void button(bool down, int device, int id) {
        // The button number travels as the event's id argument, and the down flag alone picks
        // BUTTON_DOWN or BUTTON_UP.
        JoystickEvent e(down ? JoystickEvent::BUTTON_DOWN : JoystickEvent::BUTTON_UP, false, false, device, id);
        dispatch(e);
    }
    void axes(int device, std::vector<double> values) {
        // The event's single value gets the first axis, or 0 for an empty list. The whole list
        // then goes into e.axis, which the pad takes as its new axis list, so a two-value event
        // leaves two axes.
        JoystickEvent e(JoystickEvent::AXIS_MOVE, false, false, device, 0, values.empty() ? 0 : values[0]);
        e.axis = std::move(values);
        dispatch(e);
    }
    void hat(int device, double x, double y) {
        // Hat and ball events carry the pair as x and y; the pad filters them by its dead zone on
        // arrival.
        JoystickEvent e(JoystickEvent::HAT_MOVE, false, false, device, 0, x, y);
        dispatch(e);
    }
    void ball(int device, double x, double y) {
        JoystickEvent e(JoystickEvent::BALL_MOVE, false, false, device, 0, x, y);
        dispatch(e);
    }
};

// Each S records the state after a step. Tracing "DSSSUSS": the down then a step gives 2, two more
// steps give 1 and 1, the up then a step gives -1, and one more step gives 0.
TEST_F(GamepadTest, ButtonStatesPerStep) {
    struct Case {
        const char* script;  // D down, U up, S step
        std::vector<int> states;
    };
    const Case cases[] = {
        {"DSSSUSS", {2, 1, 1, -1, 0}},
        {"DUSS", {-1, 0}},  // down and up between two steps: never just pressed
        {"DDSS", {1, 1}},
        {"DSSUDSS", {2, 1, 2, 1}},
        {"USS", {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Clears button 5's state so each case starts released; the record made by an earlier case
        // stays.
        pads().reset();
        std::vector<int> states;
        for (char ch : std::string(c.script)) {
            if (ch == 'D') button(true, 1, 5);
            if (ch == 'U') button(false, 1, 5);
            if (ch == 'S') {
                step();
                // Every script starts with D or U, so button 5 already has a record when the first
                // S reads it.
                states.push_back(pads().getByID(1)->getButton(5)->current);
            }
        }
        EXPECT_EQ(states, c.states);
    }
}

// The rows run in order on one pad, one step each, so they walk button 3 through JUST_PRESSED,
// PRESSED, JUST_RELEASED and RELEASED. pressed() holds in both pressed states, while checkStatus
// compares one state exactly.
TEST_F(GamepadTest, QueriesOnOneStepOfEachState) {
    struct Row {
        const char* events;
        bool justPressed, pressed, justReleased, checkPressed, checkJustPressed;
    };
    const Row rows[] = {
        {"D", true, true, false, false, true},    // JUST_PRESSED: an exact PRESSED check fails
        {"", false, true, false, true, false},    // PRESSED
        {"U", false, false, true, false, false},  // JUST_RELEASED
        {"", false, false, false, false, false},  // RELEASED
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.events);
        if (std::string(r.events) == "D") button(true, 0, 3);
        if (std::string(r.events) == "U") button(false, 0, 3);
        step();
        auto pad = pads().getByID(0);
        EXPECT_EQ(pad->justPressed(3), r.justPressed);
        EXPECT_EQ(pad->pressed(3), r.pressed);
        EXPECT_EQ(pad->justReleased(3), r.justReleased);
        EXPECT_EQ(pad->checkStatus(3, NyxGamepad::PRESSED), r.checkPressed);
        EXPECT_EQ(pad->checkStatus(3, NyxGamepad::JUST_PRESSED), r.checkJustPressed);
        // Pad 0 is the only pad touched, so the manager's any* queries must agree with the pad's
        // own.
        EXPECT_EQ(pads().anyJustPressed(3), r.justPressed);
        EXPECT_EQ(pads().anyPressed(3), r.pressed);
        EXPECT_EQ(pads().anyJustReleased(3), r.justReleased);
        // Each first*ButtonID returns -1 when no button matches.
        EXPECT_EQ(pad->firstJustPressedButtonID(), r.justPressed ? 3 : -1);
        EXPECT_EQ(pad->firstPressedButtonID(), r.pressed ? 3 : -1);
        EXPECT_EQ(pad->firstJustReleasedButtonID(), r.justReleased ? 3 : -1);
        EXPECT_EQ(pad->anyButton(), r.pressed);
    }
    // Buttons without a record.
    auto pad = pads().getByID(0);
    // Button 9 never had an event, so queries on it are false even for RELEASED, and they add no
    // record.
    EXPECT_FALSE(pad->pressed(9));
    EXPECT_FALSE(pad->checkStatus(9, NyxGamepad::RELEASED));
    EXPECT_EQ(pad->buttons.count(9), 0u);
}

// A release with no press first makes a record that is already RELEASED, so the next step reports
// no just-released.
TEST_F(GamepadTest, AReleaseOfAButtonNeverPressedMakesAReleasedRecord) {
    button(false, 2, 4);
    ASSERT_EQ(pads().getByID(2)->buttons.count(4), 1u);
    EXPECT_EQ(pads().getByID(2)->getButton(4)->current, NyxGamepad::RELEASED);
    step();
    EXPECT_FALSE(pads().getByID(2)->justReleased(4));
}

// Events come as 7, 2, 9; after two steps 7 and 2 are pressed and 9 has a released record. Then 4
// goes down and 7 up. The lowest matching number wins: pressed matches both 2 and the just-pressed
// 4, so 2 comes first.
TEST_F(GamepadTest, FirstButtonIdsFollowAscendingNumbers) {
    button(true, 0, 7);
    button(true, 0, 2);
    button(false, 0, 9);
    step();
    step();
    button(true, 0, 4);
    button(false, 0, 7);
    step();
    auto pad = pads().getByID(0);
    EXPECT_EQ(pad->firstPressedButtonID(), 2);
    EXPECT_EQ(pad->firstJustPressedButtonID(), 4);
    EXPECT_EQ(pad->firstJustReleasedButtonID(), 7);
}

// With the default dead zone 0.15, an axis reads 0 unless its magnitude is beyond it: 0.15 and
// -0.15 read 0, while 0.16 and -0.2 pass. Index 6, past the six values, and index -1 both read 0.
TEST_F(GamepadTest, AxesAreFilteredWhenRead) {
    axes(0, {0.15, 0.16, -0.2, -0.15, std::nan(""), 1});
    auto pad = pads().getByID(0);
    struct Case {
        int index;
        double value;
    };
    const Case cases[] = {{0, 0}, {1, 0.16}, {2, -0.2}, {3, 0}, {5, 1}, {6, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(pad->getAxis(c.index), c.value) << c.index;
    EXPECT_EQ(pad->getAxis(4), 0);  // NaN is not above the dead zone
    // ...but counts as input.
    axes(3, {0, std::nan("")});
    // The raw NaN is not 0, so anyInput is true even though getAxis reads that axis as 0.
    EXPECT_TRUE(pads().getByID(3)->anyInput());
    // A fresh pad has six axes of 0.
    auto fresh = pads().getByID(8);
    EXPECT_EQ(fresh->axis.size(), 6u);
    EXPECT_EQ(fresh->getAxis(6), 0);
    EXPECT_FALSE(fresh->anyInput());
}

// reset keeps the two-entry list and zeroes it. The later 0.01 counts for anyInput but reads 0
// through the dead zone.
TEST_F(GamepadTest, AnAxisEventReplacesTheListAndResetKeepsItsLength) {
    axes(1, {0, 0.5});
    auto pad = pads().getByID(1);
    EXPECT_EQ(pad->axis.size(), 2u);
    EXPECT_TRUE(pad->anyInput());  // raw values count, the dead zone does not matter
    EXPECT_TRUE(pads().anyInput());
    // Axis motion alone does not make the manager's anyButton true.
    EXPECT_FALSE(pads().anyButton());
    pads().reset();
    EXPECT_EQ(pad->axis, (std::vector<double>{0, 0}));
    EXPECT_FALSE(pad->anyInput());
    axes(1, {0.01});
    EXPECT_TRUE(pad->anyInput());
    EXPECT_EQ(pad->getAxis(0), 0);
}

// Hat and ball store 0 for any component within 0.15 (0.1 and 0.14 become 0) and keep 0.15 itself.
// The dpad reads the stored hat: positive x is right, negative x left, positive y down, negative y
// up. Each case overwrites the previous one.
TEST_F(GamepadTest, HatAndBallAreFilteredWhenTheyArrive) {
    struct Case {
        double x, y;
        double storedX, storedY;
        bool right, left, down, up;
    };
    const Case cases[] = {
        {0.1, 0, 0, 0, false, false, false, false},
        {0.15, -0.15, 0.15, -0.15, true, false, false, true},  // equal to the dead zone stays
        {1, 1, 1, 1, true, false, true, false},
        {-1, 0.14, -1, 0, false, true, false, false},
    };
    for (const auto& c : cases) {
        hat(0, c.x, c.y);
        ball(0, c.x, c.y);
        auto pad = pads().getByID(0);
        EXPECT_DOUBLE_EQ(pad->hat->x, c.storedX) << c.x;
        EXPECT_DOUBLE_EQ(pad->hat->y, c.storedY) << c.y;
        EXPECT_DOUBLE_EQ(pad->ball->x, c.storedX) << c.x;
        EXPECT_DOUBLE_EQ(pad->ball->y, c.storedY) << c.y;
        EXPECT_EQ(pad->get_dpadRight(), c.right);
        EXPECT_EQ(pad->get_dpadLeft(), c.left);
        EXPECT_EQ(pad->get_dpadDown(), c.down);
        EXPECT_EQ(pad->get_dpadUp(), c.up);
        // Unlike axes, anyInput here follows the filtered values, so the 0.1 case has no input.
        EXPECT_EQ(pad->anyInput(), c.storedX != 0 || c.storedY != 0);
    }
    pads().reset();
    EXPECT_EQ(pads().getByID(0)->hat->x, 0);
    EXPECT_EQ(pads().getByID(0)->ball->x, 0);
}

// The default dead zone is 0.15. set_globalDeadZone returns its argument and sets it on existing
// pads. When it is nonzero it also reaches pads made later; after 0, pad 2 still starts at 0.15.
TEST_F(GamepadTest, DeadZones) {
    auto old = pads().getByID(0);
    EXPECT_DOUBLE_EQ(old->deadZone, 0.15);
    EXPECT_DOUBLE_EQ(pads().set_globalDeadZone(0.3), 0.3);
    EXPECT_DOUBLE_EQ(old->deadZone, 0.3);
    EXPECT_DOUBLE_EQ(pads().getByID(1)->deadZone, 0.3);
    // 0 reaches existing pads, but a new pad keeps its own 0.15.
    pads().set_globalDeadZone(0);
    EXPECT_DOUBLE_EQ(old->deadZone, 0);
    EXPECT_DOUBLE_EQ(pads().getByID(2)->deadZone, 0.15);
    // The constructor's second argument is the pad's own dead zone.
    EXPECT_DOUBLE_EQ(NyxGamepad(5, 0.5).deadZone, 0.5);
    // With pad 0's dead zone at 0, a hat x of 0.01 is kept.
    hat(0, 0.01, 0);
    EXPECT_DOUBLE_EQ(old->hat->x, 0.01);
}

// A pad is counted from its first event. firstActive is the first pad made (3) and lastActive the
// latest (1). getFirstActiveGamepad only looks at pads with input, so it is null while neither has
// any.
TEST_F(GamepadTest, PadsAppearOnTheirFirstEventAndStay) {
    EXPECT_EQ(pads().get_numActiveGamepads(), 0);
    EXPECT_EQ(pads().firstActive, nullptr);
    EXPECT_EQ(pads().getFirstActiveGamepadID(), -1);
    button(false, 3, 0);
    axes(1, {0, 0});
    EXPECT_EQ(pads().get_numActiveGamepads(), 2);
    EXPECT_EQ(pads().firstActive->id, 3);
    EXPECT_EQ(pads().lastActive->id, 1);
    EXPECT_EQ(pads().getFirstActiveGamepad(), nullptr);  // neither has input

    button(true, 3, 1);
    hat(1, 0, -1);
    // Both pads have input now, and the lowest device number, 1, wins over the earlier-made 3.
    EXPECT_EQ(pads().getFirstActiveGamepadID(), 1);  // ascending device numbers
    // getActiveGamepads appends to the given list and returns it: one pad in, three out.
    // getActiveGamepadIDs sorts ascending, and when given a vector it appends after what is there,
    // keeping the 9.
    NyxGamepadManager::Gamepads list{pads().getByID(3)};
    EXPECT_EQ(pads().getActiveGamepads(&list).size(), 3u);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(pads().getActiveGamepadIDs(), (std::vector<int32_t>{1, 3}));
    std::vector<int32_t> ids{9};
    pads().getActiveGamepadIDs(&ids);
    EXPECT_EQ(ids, (std::vector<int32_t>{9, 1, 3}));

    // A reset (here by focus loss) clears states but keeps pads and records.
    kit::FocusEvent out(kit::FocusEvent::FOCUS_OUT);
    // After the reset both pads stay, no input remains, and pad 3 keeps its records for buttons 0
    // and 1.
    dispatch(out);
    EXPECT_EQ(pads().get_numActiveGamepads(), 2);
    EXPECT_FALSE(pads().anyInput());
    EXPECT_EQ(pads().getByID(3)->buttons.size(), 2u);

    // destroy empties the manager and clears firstActive and lastActive; the next event makes a
    // pad again.
    pads().destroy();
    EXPECT_EQ(pads().get_numActiveGamepads(), 0);
    EXPECT_EQ(pads().firstActive, nullptr);
    EXPECT_EQ(pads().lastActive, nullptr);
    button(true, 0, 0);  // a new pad after destroy
    EXPECT_EQ(pads().get_numActiveGamepads(), 1);
}

// The constructor takes id, current and last; reset sets both states to 0 and keeps the id.
TEST(NyxGamepadButtonTest, MadeWithStatesAndReset) {
    nyx::input::gamepad::NyxGamepadButton b(4, 2, -1);
    EXPECT_EQ(b.id, 4);
    EXPECT_EQ(b.current, 2);
    EXPECT_EQ(b.last, -1);
    b.reset();
    EXPECT_EQ(b.current, 0);
    EXPECT_EQ(b.last, 0);
}

}  // namespace
