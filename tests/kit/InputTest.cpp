/*
 * Drives kit::Input with synthetic platform events from InputInjector (named by SDL key names) and
 * checks the kit events that input.pumpEvents dispatches on a small tree of Node dispatchers. The
 * fixture starts the injector, drops stale events, maps a 100 x 50 window onto a 200 x 100 stage,
 * so window pixels double into stage pixels, and records everything the stage hears. Each test
 * injects events, calls pumpEvents, then inspects what the recorders saw. TearDown closes devices,
 * detaches every virtual pad and resets the global multitouch mode so that one test does not leak
 * into the next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/FocusEvent.h"
#include "kit/Input.h"
#include "kit/InputInjector.h"
#include "kit/JoystickEvent.h"
#include "kit/Keyboard.h"
#include "kit/KeyboardEvent.h"
#include "kit/MouseEvent.h"
#include "kit/Multitouch.h"
#include "kit/TouchEvent.h"

namespace {

using kit::Event;
using kit::EventDispatcher;
using kit::Input;
using Inject = kit::InputInjector;
using kit::JoystickEvent;
using kit::Keyboard;
using kit::KeyboardEvent;
using kit::MouseEvent;
using kit::TouchEvent;

// A minimal dispatcher whose parent pointer gives the bubbling chain; the pointer is not owned and
// is public so a test can detach a node.
class Node : public EventDispatcher {
public:
    explicit Node(EventDispatcher* up = nullptr) : parent(up) {}
    EventDispatcher* eventParent() const override { return parent; }
    EventDispatcher* parent;
};

// Everything the stage hears, in order, as copies.
struct Recorder {
    std::vector<std::string> types;
    std::vector<KeyboardEvent> keys;
    std::vector<MouseEvent> mice;
    std::vector<TouchEvent> touches;
    std::vector<JoystickEvent> pads;
    std::vector<EventDispatcher*> targets;

    // Every listener captures this, so the Recorder must stay in place while the dispatcher it
    // listens to is alive.
    void listen(EventDispatcher& d) {
        static const char* all[] = {
            KeyboardEvent::KEY_DOWN,      KeyboardEvent::KEY_UP,          MouseEvent::MOUSE_DOWN,
            MouseEvent::MOUSE_UP,         MouseEvent::MIDDLE_MOUSE_DOWN,  MouseEvent::MIDDLE_MOUSE_UP,
            MouseEvent::RIGHT_MOUSE_DOWN, MouseEvent::RIGHT_MOUSE_UP,     MouseEvent::MOUSE_WHEEL,
            MouseEvent::MOUSE_MOVE,       MouseEvent::CLICK,              MouseEvent::MIDDLE_CLICK,
            MouseEvent::RIGHT_CLICK,      Event::MOUSE_LEAVE,             TouchEvent::TOUCH_BEGIN,
            TouchEvent::TOUCH_MOVE,       TouchEvent::TOUCH_END,          JoystickEvent::AXIS_MOVE,
            JoystickEvent::BALL_MOVE,     JoystickEvent::BUTTON_DOWN,     JoystickEvent::BUTTON_UP,
            JoystickEvent::HAT_MOVE,      kit::FocusEvent::FOCUS_IN,      kit::FocusEvent::FOCUS_OUT};
        for (const char* type : all) {
            d.addEventListener(type, [this](Event& e) {
                types.push_back(e.get_type());
                targets.push_back(e.get_target());
                // as<T>() gives null for other event classes; the copies keep the data after
                // dispatch returns.
                if (auto* k = e.as<KeyboardEvent>()) keys.push_back(*k);
                if (auto* m = e.as<MouseEvent>()) mice.push_back(*m);
                if (auto* t = e.as<TouchEvent>()) touches.push_back(*t);
                if (auto* j = e.as<JoystickEvent>()) pads.push_back(*j);
            });
        }
    }
    // The listeners stay registered; relisten removes them before clearing.
    void clear() { *this = Recorder{}; }
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An ASSERT in SetUp skips the test body when the injector cannot start.
        ASSERT_TRUE(Inject::start());
        // Drops events still queued from earlier tests.
        Inject::flush();
        stage = std::make_shared<Node>();
        input.set_stage(stage);
        // A window of 100 x 50 showing a stage of 200 x 100.
        input.set_viewport(100, 50, 200, 100);
        heard.listen(*stage);
        // The input mode is global, so each test starts from TOUCH_POINT.
        kit::Multitouch::set_inputMode(kit::MultitouchInputMode::TOUCH_POINT);
    }

    void TearDown() override {
        input.closeDevices();
        // Stops as soon as a detach fails, so a pad that cannot be removed does not loop forever.
        while (Inject::numPads() > 0 && Inject::detachPad(0)) {
        }
        Inject::flush();
        Inject::stop();
        kit::Multitouch::set_inputMode(kit::MultitouchInputMode::TOUCH_POINT);
    }

    // Listens afresh, forgetting what was heard.
    void relisten() {
        // Without this the old listeners, which capture the same Recorder, would record every
        // event twice.
        stage->removeAllListeners();
        heard.clear();
        heard.listen(*stage);
    }

    Input input;
    std::shared_ptr<Node> stage;
    Recorder heard;
};

TEST_F(InputTest, KeysMapToTheLegacyCodeTable) {
    struct Case {
        const char* name;  // SDL's key name
        int code;
    };
    const Case cases[] = {
        {"A", 65}, {"Z", 90}, {"0", 48}, {"9", 57}, {"Keypad 0", 96}, {"Keypad 9", 105},
        {"Space", 32}, {"Return", 13}, {"Keypad Enter", 13}, {"Escape", 27},
        {"Left", 37}, {"Up", 38}, {"Right", 39}, {"Down", 40},
        {"PageUp", 33}, {"PageDown", 34}, {"End", 35}, {"Home", 36}, {"Insert", 45}, {"Delete", 46},
        {"Backspace", 8}, {"Tab", 9}, {"CapsLock", 20},
        {"Left Shift", 16}, {"Right Shift", 16}, {"Left Ctrl", 17}, {"Right Alt", 18},
        {";", 186}, {"=", 187}, {",", 188}, {"-", 189}, {".", 190}, {"/", 191}, {"`", 192},
        {"[", 219}, {"\\", 220}, {"]", 221}, {"'", 222},
        {"F1", 112}, {"F12", 123}, {"Keypad *", 106}, {"Keypad /", 111},
        {"Mute", 0}, {"Application", 0},  // keys the table lacks
    };
    // All keys are injected before one pump; the checks below rely on events arriving in injection
    // order.
    for (const auto& c : cases) ASSERT_TRUE(Inject::key(true, c.name)) << c.name;
    input.pumpEvents();
    // Each key gives exactly one keyDown, including keys without a code, which report 0.
    ASSERT_EQ(heard.keys.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(heard.keys[i].keyCode, cases[i].code) << cases[i].name;
    }
    EXPECT_FALSE(Inject::key(true, "NoSuchKey"));
    // A Cyrillic layout: the letter in the place of Q (scancode 20) reports Q.
    EXPECT_EQ(Input::keyCode(0x0439, 20), Keyboard::Q);
    EXPECT_EQ(Keyboard::NUMPAD_0, 96);
    EXPECT_EQ(Keyboard::F1, 112);
}

TEST_F(InputTest, KeysReachTheStageWithCharacterAndModifiers) {
    Inject::key(true, "A", Inject::MOD_SHIFT);
    Inject::key(true, "A", Inject::MOD_CTRL, true);  // a repeat arrives as another key-down
    Inject::key(false, "Keypad 5");
    input.pumpEvents();
    ASSERT_EQ(heard.types, (std::vector<std::string>{"keyDown", "keyDown", "keyUp"}));
    const auto& k = heard.keys;
    EXPECT_EQ(k[0].keyCode, 65);
    EXPECT_EQ(k[0].charCode, 'A');
    EXPECT_TRUE(k[0].shiftKey);
    EXPECT_FALSE(k[0].ctrlKey);
    // With ctrl instead of shift the same key gives the lower-case character.
    EXPECT_EQ(k[1].charCode, 'a');
    EXPECT_TRUE(k[1].ctrlKey);
    // Keypad 5 gives 101, following Keypad 0 = 96, and reports the numpad location.
    EXPECT_EQ(k[2].keyCode, 101);
    EXPECT_EQ(k[2].keyLocation, kit::KeyLocation::NUM_PAD);
    // With no hit test set, every event targets the stage.
    EXPECT_EQ(heard.targets[0], stage.get());
}

TEST_F(InputTest, MouseButtonsGiveTheirOwnEventsInStagePixels) {
    struct Case {
        int button;
        const char* down;
        const char* up;
        const char* click;
    };
    const Case cases[] = {
        {Inject::BUTTON_LEFT, "mouseDown", "mouseUp", "click"},
        {Inject::BUTTON_MIDDLE, "middleMouseDown", "middleMouseUp", "middleClick"},
        {Inject::BUTTON_RIGHT, "rightMouseDown", "rightMouseUp", "rightClick"},
    };
    // Pressing and releasing in the same place adds the click of that button after its up event.
    for (const auto& c : cases) {
        relisten();
        Inject::mouseButton(true, c.button, 10, 20);
        Inject::mouseButton(false, c.button, 10, 20);
        input.pumpEvents();
        ASSERT_EQ(heard.types, (std::vector<std::string>{c.down, c.up, c.click})) << c.down;
        for (const auto& m : heard.mice) {
            // Window (10, 20) doubles to stage (20, 40); localX equals stageX because the stage is
            // the target.
            EXPECT_EQ(m.stageX, 20);  // the window is half the stage's size
            EXPECT_EQ(m.stageY, 40);
            EXPECT_EQ(m.localX, 20);
        }
        // buttonDown is true only on the left button's press; middle and right presses report
        // false.
        EXPECT_EQ(heard.mice[0].buttonDown, c.button == Inject::BUTTON_LEFT);
        EXPECT_FALSE(heard.mice[1].buttonDown);
    }
    relisten();
    Inject::mouseButton(true, Inject::BUTTON_X1, 1, 1);  // no kit event for extra buttons
    input.pumpEvents();
    EXPECT_TRUE(heard.types.empty());
}

TEST_F(InputTest, MouseEventsGoToTheHitObjectAndBubbleToTheStage) {
    // The child's parent is the stage, so the child's events bubble to it.
    auto child = std::make_shared<Node>(stage.get());
    Recorder childHeard;
    childHeard.listen(*child);
    // The child covers the left half of the stage; its origin is at stage (50, 0).
    input.set_hitTest([&](double x, double y) {
        Input::Hit hit;
        if (x < 100) hit = {child, x - 50, y};
        return hit;
    });
    Inject::mouseButton(true, Inject::BUTTON_LEFT, 40, 5);   // stage (80, 10): on the child
    Inject::mouseButton(false, Inject::BUTTON_LEFT, 60, 5);  // stage (120, 10): off it, no click
    Inject::mouseMove(10, 10);
    input.pumpEvents();

    // The up lands off the child, so the child hears no up and nobody hears a click; the move to
    // window (10, 10) is stage (20, 20), back on the child.
    EXPECT_EQ(childHeard.types, (std::vector<std::string>{"mouseDown", "mouseMove"}));
    EXPECT_EQ(childHeard.mice[0].localX, 30);
    EXPECT_EQ(childHeard.mice[0].stageX, 80);
    EXPECT_EQ(heard.types, (std::vector<std::string>{"mouseDown", "mouseUp", "mouseMove"}));
    // The stage hears bubbled events with their original target; only the up is aimed at the stage
    // itself.
    EXPECT_EQ(heard.targets, (std::vector<EventDispatcher*>{child.get(), stage.get(), child.get()}));
    // The pointer position is kept in stage pixels from the last event.
    EXPECT_EQ(input.get_mouseX(), 20);
    EXPECT_EQ(input.get_mouseY(), 20);
}

TEST_F(InputTest, WheelReportsItsStepsAtThePointer) {
    struct Case {
        int steps;
        bool flipped;
        std::vector<int> deltas;
    };
    const Case cases[] = {
        {3, false, {3}},
        {-1, false, {-1}},
        {2, true, {-2}},
        {0, false, {}},  // sideways only: nothing
    };
    // Window (30, 40) is stage (60, 80), the position every later wheel event reports.
    Inject::mouseMove(30, 40);
    input.pumpEvents();
    for (const auto& c : cases) {
        relisten();
        // A flipped wheel reverses the sign of its steps.
        Inject::mouseWheel(c.steps, c.flipped);
        input.pumpEvents();
        std::vector<int> deltas;
        for (const auto& m : heard.mice) {
            deltas.push_back(m.delta);
            EXPECT_EQ(m.get_type(), "mouseWheel");
            EXPECT_EQ(m.stageX, 60);
            EXPECT_EQ(m.stageY, 80);
        }
        EXPECT_EQ(deltas, c.deltas) << "steps=" << c.steps;
    }
}

TEST_F(InputTest, WindowLeaveAndFocusChangesReachTheStage) {
    Inject::window(Inject::Window::FOCUS_LOST);
    Inject::window(Inject::Window::FOCUS_GAINED);
    Inject::window(Inject::Window::LEAVE);
    Inject::window(Inject::Window::MOVED);
    input.pumpEvents();
    // Moving the window gives no kit event.
    EXPECT_EQ(heard.types, (std::vector<std::string>{"focusOut", "focusIn", "mouseLeave"}));
}

// The pointer crossing from one object to another: "mouseOut" to the one left, then
// "mouseOver" to the one entered, both bubbling; nothing while it stays on one object.
TEST_F(InputTest, PointerCrossingsTellTheObjectsLeftAndEntered) {
    // A panel covers stage x 0..99 and a button inside it x 20..39; the rest is the stage.
    auto panel = std::make_shared<Node>(stage.get());
    auto button = std::make_shared<Node>(panel.get());
    input.set_hitTest([&](double x, double y) {
        Input::Hit hit;
        // Checking button lets the test drop the button later, after which the hit falls through
        // to the panel.
        if (x >= 20 && x < 40 && button) hit = {button, x - 20, y};
        else if (x < 100) hit = {panel, x, y};
        return hit;
    });
    std::vector<std::string> seen;  // "where heard: type target"
    // Turns targets into labels for the expected strings.
    auto name = [&](EventDispatcher* d) {
        return d == stage.get() ? "stage" : d == panel.get() ? "panel" : d == button.get() ? "button" : "other";
    };
    auto listen = [&](EventDispatcher& d, const std::string& where) {
        for (const char* type : {MouseEvent::MOUSE_OVER, MouseEvent::MOUSE_OUT}) {
            // where is captured by value because the listener outlives this call.
            d.addEventListener(type, [&, where](Event& e) {
                seen.push_back(where + ": " + e.get_type() + " " + name(e.get_target()));
            });
        }
    };
    listen(*stage, "stage");
    listen(*button, "button");
    std::vector<double> buttonOutX;
    // Records the position carried by the button's mouseOut: the new one, 120, not the last point
    // on the button.
    button->addEventListener(MouseEvent::MOUSE_OUT, [&](Event& e) { buttonOutX.push_back(e.as<MouseEvent>()->stageX); });

    // Window pixels are half the stage's.
    const auto moveTo = [&](int stageX) {
        seen.clear();
        Inject::mouseMove(stageX / 2, 5);
        input.pumpEvents();
        return seen;
    };
    using Seen = std::vector<std::string>;
    // The panel has no listener of its own; the stage hears its mouseOver by bubbling.
    EXPECT_EQ(moveTo(10), (Seen{"stage: mouseOver panel"}));
    // The object left hears mouseOut before the one entered hears mouseOver; each reaches the
    // stage by bubbling.
    EXPECT_EQ(moveTo(24), (Seen{"stage: mouseOut panel", "button: mouseOver button", "stage: mouseOver button"}));
    EXPECT_EQ(moveTo(30), Seen{});  // still on the button
    // At x = 120 nothing is hit, so the stage itself is the object entered.
    EXPECT_EQ(moveTo(120), (Seen{"button: mouseOut button", "stage: mouseOut button", "stage: mouseOver stage"}));
    EXPECT_EQ(buttonOutX, std::vector<double>{120});
    EXPECT_EQ(moveTo(140), Seen{});

    // A press is a pointer event too: the crossing first, then the press.
    stage->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) { seen.push_back("stage: " + e.get_type()); });
    seen.clear();
    // Window x 15 is stage x 30, on the button.
    Inject::mouseButton(true, Inject::BUTTON_LEFT, 15, 5);
    Inject::mouseButton(false, Inject::BUTTON_LEFT, 15, 5);
    input.pumpEvents();
    EXPECT_EQ(seen, (Seen{"stage: mouseOut stage", "button: mouseOver button", "stage: mouseOver button",
                          "stage: mouseDown"}));

    // Leaving the window leaves the button.
    seen.clear();
    Inject::window(Inject::Window::LEAVE);
    input.pumpEvents();
    // Leaving the window sends mouseOut to the button and nothing is entered.
    EXPECT_EQ(seen, (Seen{"button: mouseOut button", "stage: mouseOut button"}));
    // Nothing was under the pointer, so coming back sends only mouseOver.
    EXPECT_EQ(moveTo(24), (Seen{"button: mouseOver button", "stage: mouseOver button"}));

    // Taken off the stage under the pointer: the button still hears it is left, but its old
    // parents no longer do.
    button->parent = nullptr;
    // The button has no parent now, so its mouseOut stays with it; the panel's mouseOver still
    // bubbles to the stage.
    EXPECT_EQ(moveTo(60), (Seen{"button: mouseOut button", "stage: mouseOver panel"}));

    // Gone altogether: the next object under the pointer hears it entered, and nothing else.
    EXPECT_EQ(moveTo(24), (Seen{"stage: mouseOut panel", "button: mouseOver button"}));
    button = nullptr;
    // The button, the last object under the pointer, is gone, so nobody hears a mouseOut.
    EXPECT_EQ(moveTo(60), (Seen{"stage: mouseOver panel"}));
}

TEST_F(InputTest, FingersBecomeTouchPointsInStagePixels) {
    using F = Inject::Finger;
    // Finger positions are fractions of the window, scaled to the stage: 0.25 * 200 = 50, 0.5 *
    // 100 = 50.
    Inject::finger(F::DOWN, 1001, 0.25f, 0.5f);
    Inject::finger(F::DOWN, 1002, 0.5f, 0.25f);
    Inject::finger(F::MOVE, 1001, 0.75f, 0.5f);
    Inject::finger(F::MOVE, 5555, 0.1f, 0.1f);  // never went down: ignored
    Inject::finger(F::UP, 1001, 0.75f, 0.5f);
    Inject::finger(F::DOWN, 1003, 0.0f, 0.0f);  // takes the freed number
    input.pumpEvents();

    struct Expect {
        const char* type;
        int id;
        double x, y;
        bool primary;
    };
    // The first finger gets ID 0 and the second ID 1; 1003 takes 0 again yet is not primary, as
    // 1002 was still down when it began.
    const Expect expected[] = {
        {"touchBegin", 0, 50, 50, true}, {"touchBegin", 1, 100, 25, false}, {"touchMove", 0, 150, 50, true},
        {"touchEnd", 0, 150, 50, true},  {"touchBegin", 0, 0, 0, false},
    };
    ASSERT_EQ(heard.touches.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const auto& t = heard.touches[i];
        EXPECT_EQ(t.get_type(), expected[i].type) << i;
        EXPECT_EQ(t.touchPointID, expected[i].id) << i;
        EXPECT_EQ(t.stageX, expected[i].x) << i;
        EXPECT_EQ(t.stageY, expected[i].y) << i;
        EXPECT_EQ(t.isPrimaryTouchPoint, expected[i].primary) << i;
    }
}

TEST_F(InputTest, TouchEventsNeedTheTouchPointInputMode) {
    // With input mode NONE, fingers produce no touch events.
    kit::Multitouch::set_inputMode(kit::MultitouchInputMode::NONE);
    Inject::finger(Inject::Finger::DOWN, 7, 0.5f, 0.5f);
    input.pumpEvents();
    EXPECT_TRUE(heard.touches.empty());
    // An unknown mode name leaves the mode as it was.
    kit::Multitouch::set_inputMode("sideways");  // unknown: ignored
    EXPECT_EQ(kit::Multitouch::get_inputMode(), kit::MultitouchInputMode::NONE);
}

TEST_F(InputTest, RawJoystickReportsAxesHatsButtonsAndBalls) {
    // A negative result means the pad could not be attached.
    int pad = Inject::attachPad(false, 3, 4, 1);
    ASSERT_GE(pad, 0);
    // The pump makes the new pad known; relisten then drops whatever the attach dispatched.
    input.pumpEvents();
    ASSERT_EQ(input.get_numDevices(), 1);
    relisten();

    Inject::padAxis(pad, 1, -32768);
    input.pumpEvents();
    Inject::padAxis(pad, 2, 16384);
    input.pumpEvents();
    Inject::padHat(pad, 0, -1, 1);
    input.pumpEvents();
    Inject::padButton(pad, 2, true);
    input.pumpEvents();
    Inject::padButton(pad, 2, false);
    input.pumpEvents();
    Inject::padBall(pad, 0, 4, -2);
    input.pumpEvents();

    ASSERT_EQ(heard.types,
              (std::vector<std::string>{"axisMove", "axisMove", "hatMove", "buttonDown", "buttonUp", "ballMove"}));
    for (const auto& p : heard.pads) EXPECT_EQ(p.device, 0);
    // Each event carries the current value of every axis; -32768 on axis 1 becomes -1.
    EXPECT_EQ(heard.pads[0].axis, (std::vector<double>{0, -1, 0}));
    // Positive values are divided by 32767; id is the index of the axis that moved.
    EXPECT_EQ(heard.pads[1].axis, (std::vector<double>{0, -1, 16384 / 32767.0}));
    EXPECT_EQ(heard.pads[1].id, 2);
    EXPECT_EQ(heard.pads[2].x, -1);
    // The hat event reports x and y as injected.
    EXPECT_EQ(heard.pads[2].y, 1);  // down is positive
    EXPECT_EQ(heard.pads[3].id, 2);
    EXPECT_EQ(heard.pads[4].id, 2);
    EXPECT_EQ(heard.pads[5].x, 4);
    EXPECT_EQ(heard.pads[5].y, -2);
}

TEST_F(InputTest, GameControllerButtonsFollowThePadLayoutAndDpadIsAHat) {
    // A game-controller pad, whose buttons pass through the controller mapping before reaching kit
    // ids.
    int pad = Inject::attachPad(true, 6, 15, 0);
    ASSERT_GE(pad, 0);
    input.pumpEvents();
    ASSERT_EQ(input.get_numDevices(), 1);

    // Joystick button -> controller button through the virtual pad's mapping (a b x y back
    // guide start leftstick rightstick leftshoulder rightshoulder dpad...) -> kit button id.
    struct Case {
        int joystickButton;
        int id;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {9, 4}, {10, 5}, {4, 6}, {6, 7}, {7, 8}, {8, 9}};
    for (const auto& c : cases) {
        relisten();
        Inject::padButton(pad, c.joystickButton, true);
        input.pumpEvents();
        Inject::padButton(pad, c.joystickButton, false);
        input.pumpEvents();
        ASSERT_EQ(heard.types, (std::vector<std::string>{"buttonDown", "buttonUp"})) << c.joystickButton;
        EXPECT_EQ(heard.pads[0].id, c.id) << c.joystickButton;
        EXPECT_EQ(heard.pads[1].id, c.id) << c.joystickButton;
    }

    relisten();
    Inject::padButton(pad, 12, true);  // d-pad down
    input.pumpEvents();
    Inject::padButton(pad, 14, true);  // and right
    input.pumpEvents();
    Inject::padButton(pad, 12, false);
    input.pumpEvents();
    Inject::padAxis(pad, 5, 32767);  // right trigger
    input.pumpEvents();
    ASSERT_EQ(heard.types, (std::vector<std::string>{"hatMove", "hatMove", "hatMove", "axisMove"}));
    // D-pad buttons merge into one hat: down gives (0, 1), adding right (1, 1), releasing down (1,
    // 0).
    EXPECT_EQ(std::make_pair(heard.pads[0].x, heard.pads[0].y), std::make_pair(0.0, 1.0));
    EXPECT_EQ(std::make_pair(heard.pads[1].x, heard.pads[1].y), std::make_pair(1.0, 1.0));
    EXPECT_EQ(std::make_pair(heard.pads[2].x, heard.pads[2].y), std::make_pair(1.0, 0.0));
    // The trigger at 32767 reads 1 at axis 5, and id names that axis.
    EXPECT_EQ(heard.pads[3].axis, (std::vector<double>{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(heard.pads[3].id, 5);
}

TEST_F(InputTest, PadsAreNumberedInConnectionOrderAndNumbersAreReused) {
    int first = Inject::attachPad(false, 1, 1, 0);
    ASSERT_GE(Inject::attachPad(false, 1, 1, 0), 0);
    input.pumpEvents();
    ASSERT_EQ(input.get_numDevices(), 2);

    // Detaching the first pad frees kit device number 0.
    ASSERT_TRUE(Inject::detachPad(first));
    input.pumpEvents();
    EXPECT_EQ(input.get_numDevices(), 1);
    ASSERT_GE(Inject::attachPad(false, 1, 1, 0), 0);
    input.pumpEvents();
    ASSERT_EQ(Inject::numPads(), 2);

    relisten();
    Inject::padButton(0, 0, true);  // SDL index 0: the second pad attached
    input.pumpEvents();
    Inject::padButton(1, 0, true);  // SDL index 1: the third
    input.pumpEvents();
    ASSERT_EQ(heard.pads.size(), 2u);
    // The second pad keeps device 1, and the third pad takes the free 0.
    EXPECT_EQ(heard.pads[0].device, 1);
    EXPECT_EQ(heard.pads[1].device, 0);  // the number the detached pad left free
}

}  // namespace
